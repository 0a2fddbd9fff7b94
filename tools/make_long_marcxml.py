#!/usr/bin/env python3
"""Makes a MARCXML record longer than the 99,999 octets an ISO 2709 leader can state from a
real record: the record's own data fields of the tags named, repeated in place COUNT times
in all (each copy as the record has it, in order), every other element kept as it is.

    make_long_marcxml.py IN.xml RECORD-NUMBER TAGS COUNT > OUT.xml

RECORD-NUMBER counts the file's records from 1; TAGS is a comma-separated list (650,651).
"""
import sys
import xml.etree.ElementTree as ET

MARC = "http://www.loc.gov/MARC21/slim"


def local(tag):
    return tag.rsplit("}", 1)[-1]


def main():
    path, number, tags, count = sys.argv[1], int(sys.argv[2]), set(sys.argv[3].split(",")), int(sys.argv[4])
    records = [e for e in ET.parse(path).getroot().iter() if local(e.tag) == "record"]
    source = records[number - 1]
    ET.register_namespace("", MARC)
    out = ET.Element("{%s}collection" % MARC)
    record = ET.SubElement(out, "{%s}record" % MARC)
    children = list(source)
    repeated = [c for c in children if local(c.tag) == "datafield" and c.get("tag") in tags]
    for child in children:
        if child is repeated[0]:
            for _ in range(count):
                for field in repeated:
                    record.append(rename(field))
        elif child not in repeated:
            record.append(rename(child))
    ET.indent(out)
    sys.stdout.write('<?xml version="1.0" encoding="UTF-8"?>\n')
    sys.stdout.write(ET.tostring(out, encoding="unicode"))
    sys.stdout.write("\n")


def rename(element):
    # Every element in the MARCXML namespace without a prefix, whatever the source used.
    copy = ET.Element("{%s}%s" % (MARC, local(element.tag)), {k: v for k, v in element.attrib.items() if "}" not in k})
    copy.text = element.text if len(element) == 0 else None
    for child in element:
        copy.append(rename(child))
    return copy


if __name__ == "__main__":
    main()
