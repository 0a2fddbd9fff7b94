"""Today's date as the program scripts print it (bench/session_script.cpp): a 670's cited
date of consultation and the yyyymmdd form as "<today>", and a record's length in its
leader counted with each cited date as its "<today>", so that a driver's record can be held
to a script's on any day."""
import datetime

# The months as a 670 cites them (LC's abbreviations).
MONTHS = ["Jan.", "Feb.", "Mar.", "Apr.", "May", "June", "July", "Aug.", "Sept.", "Oct.", "Nov.", "Dec."]


def cited_today(today=None):
    """Today as a 670 cites it: LC's abbreviated month and the full month (one text in May,
    June and July)."""
    today = today or datetime.date.today()
    forms = []
    for month in (MONTHS[today.month - 1], today.strftime("%B")):
        text = "%s %d, %d" % (month, today.day, today.year)
        if text not in forms:
            forms.append(text)
    return forms


def masked(line, today=None):
    """A record line with today's date as the script masks it ("<today>")."""
    today = today or datetime.date.today()
    for text in cited_today(today):
        line = line.replace(text, "<today>")
    return line.replace(today.strftime("%Y%m%d"), "<today>")


def masked_record(lines, today=None):
    """A record's lines ("LDR" first) masked, the leader's length counted as the script
    counts it."""
    texts = [line for line in lines if not line.startswith("LDR ")]
    shift = sum(("\n".join(texts)).count(text) * (len("<today>") - len(text)) for text in cited_today(today))
    out = []
    for line in lines:
        if line.startswith("LDR ") and line[4:9].isdigit():
            line = "LDR %05d%s" % (int(line[4:9]) + shift, line[9:])
        out.append(masked(line, today))
    return out
