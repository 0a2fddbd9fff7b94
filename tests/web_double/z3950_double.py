#!/usr/bin/env python3
"""Loopback Z39.50 double for the program tests.

Usage: z3950_double.py MODE [PRESENTS]

MODE is one of
  silent  accepts connections and never says a word (a server that never answers);
  stall   passes the Init and the Search on to a yaz-ztest it starts, and holds the
          first request for records (a Present) without a word: a server that stalls
          after the search;
  drop    the same, but closes the connection at the Present;
  trickle the same, but passes the Present on and sends yaz-ztest's answer to it (and
          every answer after it) one octet every 0.3 s: a server that keeps answering
          and never finishes in time. It stops trickling after a minute.
  drop-search  closes the connection at the Search;
  garble  passes the Present on and sends yaz-ztest's answer to it damaged: its tag and
          length stand, what they enclose is octets 0xFF no decoder reads;
  long    passes the Present on and sends yaz-ztest's answer to it with a record of
          103,497 octets, longer than the 99,999 an ISO 2709 leader can state, in place
          of its first record (LONG_RECORD below);
  long-field  the same with a record whose 520 of 12,005 octets is longer than the
          9,999 a directory entry can state (LONG_FIELD_RECORD below).
PRESENTS (default 0) requests for records are passed on before the one held, dropped,
trickled, damaged or lengthened, so that the records they bring arrive.
The first line written to standard output is the port, on 127.0.0.1. yaz-ztest answers
a term that begins with a number with that many hits.
"""
import os
import signal
import socket
import subprocess
import sys
import threading
import time

# The first octet of a Z39.50 SearchRequest and PresentRequest APDU (context class,
# constructed, tags 22 and 24).
SEARCH_REQUEST = 0xB6
PRESENT_REQUEST = 0xB8
MODES = ("silent", "stall", "drop", "trickle", "drop-search", "garble", "long", "long-field")
ALTERING = ("garble", "long", "long-field")  # the answer to a request for records sent altered


def long_record():
    """A bibliographic record with 2,200 added entries (700 fields of 35 octets each,
    "1 $aAuthor NNNN, Some,$d1900-1980." with its terminator), 103,497 octets in all.
    Its leader and the starting positions past 99,999 state 99999, the most their
    digits hold; every field length is its own."""
    fields = [("001", "long0001"), ("245", "10\x1faA record of 2,200 added entries /")]
    fields += [("700", "1 \x1faAuthor %04d, Some,\x1fd1900-1980." % n) for n in range(1, 2201)]
    directory, data = "", ""
    for tag, text in fields:
        directory += "%s%04d%05d" % (tag, len(text) + 1, min(len(data), 99999))
        data += text + "\x1e"
    base = 24 + len(directory) + 1
    return ("99999nam a22%05d a 4500" % base + directory + "\x1e" + data + "\x1d").encode("ascii")


LONG_RECORD = long_record()


def long_field_record():
    """A bibliographic record of 12,111 octets whose summary (520) is 12,005 octets long
    with its terminator; its directory entry states 9999, the most its digits hold."""
    data = "long0002\x1e" + "10\x1faA record with a long summary /\x1e" + "  \x1fa" + "s" * 12000 + "\x1e"
    directory = "001000900000" + "245003500009" + "520999900044"
    base = 24 + len(directory) + 1
    text = "nam a22%05d a 4500" % base + directory + "\x1e" + data + "\x1d"
    return ("%05d" % (len(text) + 5) + text).encode("ascii")


LONG_FIELD_RECORD = long_field_record()


def read_ber(data, at):
    """One BER element at `at`: (identifier, constructed, content or elements, head length,
    end); None when the data ends before it does."""
    start = at
    if at >= len(data):
        return None
    constructed = bool(data[at] & 0x20)
    more = (data[at] & 0x1F) == 0x1F
    at += 1
    while more:
        if at >= len(data):
            return None
        more = bool(data[at] & 0x80)
        at += 1
    identifier = data[start:at]
    if at >= len(data):
        return None
    length = data[at]
    at += 1
    if length == 0x80:
        head = at - start
        elements = []
        while True:
            if len(data) - at < 2:
                return None
            if data[at] == 0 and data[at + 1] == 0:
                return (identifier, True, elements, head, at + 2)
            element = read_ber(data, at)
            if element is None:
                return None
            elements.append(element)
            at = element[4]
    if length > 0x80:
        octets = length - 0x80
        if len(data) - at < octets:
            return None
        length = int.from_bytes(data[at:at + octets], "big")
        at += octets
    head = at - start
    end = at + length
    if len(data) < end:
        return None
    if not constructed:
        return (identifier, False, data[at:end], head, end)
    elements = []
    while at < end:
        element = read_ber(data[:end], at)
        if element is None:
            return None
        elements.append(element)
        at = element[4]
    return (identifier, True, elements, head, end)


def write_ber(element, replace=None):
    """The element with definite lengths; `replace` a one-element list holding the octets
    put in place of the first ISO 2709 record (an octet string that opens with five
    digits), emptied once used."""
    identifier, constructed, content = element[0], element[1], element[2]
    if constructed:
        content = b"".join(write_ber(e, replace) for e in content)
    elif replace and len(content) >= 24 and content[:5].isdigit():
        content = replace.pop()
    if len(content) < 0x80:
        length = bytes([len(content)])
    else:
        octets = len(content).to_bytes((len(content).bit_length() + 7) // 8, "big")
        length = bytes([0x80 + len(octets)]) + octets
    return identifier + length + content


def altered(answer, mode):
    """yaz-ztest's whole answer damaged or with the long record."""
    message = read_ber(answer, 0)
    if mode in ("long", "long-field"):
        record = LONG_RECORD if mode == "long" else LONG_FIELD_RECORD
        return write_ber(message, [record]) + answer[message[4]:]
    written = write_ber(message)
    head = read_ber(written, 0)[3]
    return written[:head] + b"\xff" * (len(written) - head) + answer[message[4]:]
TRICKLE_PAUSE = 0.3
TRICKLE_LIMIT = 60.0


def free_port():
    with socket.socket() as s:
        s.bind(("127.0.0.1", 0))
        return s.getsockname()[1]


def start_ztest():
    port = free_port()
    server = subprocess.Popen(["yaz-ztest", "-l", os.devnull, "tcp:127.0.0.1:%d" % port],
                              stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL, start_new_session=True)
    for _ in range(100):
        try:
            socket.create_connection(("127.0.0.1", port), timeout=0.2).close()
            return server, port
        except OSError:
            time.sleep(0.05)
    server.kill()
    sys.exit("yaz-ztest did not start")


def pipe(source, target, mode, passed, stop, slow=None):
    presents = 0
    pending = None  # ALTERING: the answer being gathered, once the request is passed on
    try:
        while not stop.is_set():
            data = source.recv(65536)
            if not data:
                break
            if mode == "drop-search" and data[0] == SEARCH_REQUEST:
                break
            if mode is not None and data[0] == PRESENT_REQUEST:
                presents += 1
            if mode in ALTERING and data[0] == PRESENT_REQUEST and presents == passed + 1:
                slow.alter = mode
            elif mode is not None and data[0] == PRESENT_REQUEST and presents > passed and mode not in ALTERING:
                if mode == "drop":
                    break
                if mode == "trickle":
                    slow.set()
                else:
                    stop.wait()  # stall: hold the connection, say nothing
                    return
            if mode is None and slow is not None and slow.alter and pending is None:
                pending = b""
            if pending is not None:
                # ALTERING: the whole answer is gathered, then sent altered.
                pending += data
                if read_ber(pending, 0) is None:
                    continue
                data, pending = altered(pending, slow.alter), None
                slow.alter = None
            if mode is None and slow is not None and slow.is_set():
                # trickle: the answer an octet at a time, for a minute at most
                if not slow.started:
                    slow.started = time.monotonic()
                for octet in data:
                    if stop.wait(TRICKLE_PAUSE) or time.monotonic() - slow.started > TRICKLE_LIMIT:
                        break
                    target.sendall(bytes([octet]))
                else:
                    continue
                break
            target.sendall(data)
    except OSError:
        pass
    for s in (source, target):
        try:
            s.shutdown(socket.SHUT_RDWR)
        except OSError:
            pass
        s.close()


def main(argv):
    if len(argv) not in (2, 3) or argv[1] not in MODES or (len(argv) == 3 and not argv[2].isdigit()):
        sys.stderr.write(__doc__)
        return 2
    mode = argv[1]
    passed = int(argv[2]) if len(argv) == 3 else 0

    def ended(*_):
        raise KeyboardInterrupt

    signal.signal(signal.SIGTERM, ended)
    listener = socket.socket()
    listener.setsockopt(socket.SOL_SOCKET, socket.SO_REUSEADDR, 1)
    listener.bind(("127.0.0.1", 0))
    listener.listen(8)
    print(listener.getsockname()[1], flush=True)
    stop = threading.Event()
    server = None
    try:
        if mode == "silent":
            held = []
            while True:
                client, _ = listener.accept()
                held.append(client)
        server, upstream_port = start_ztest()
        while True:
            client, _ = listener.accept()
            upstream = socket.create_connection(("127.0.0.1", upstream_port))
            slow = threading.Event()
            slow.started = None
            slow.alter = None  # the ALTERING mode while the answer to alter is awaited
            threading.Thread(target=pipe, args=(client, upstream, mode, passed, stop, slow), daemon=True).start()
            threading.Thread(target=pipe, args=(upstream, client, None, 0, stop, slow), daemon=True).start()
    except KeyboardInterrupt:
        pass
    finally:
        stop.set()
        if server is not None:
            try:
                os.killpg(server.pid, signal.SIGTERM)
            except OSError:
                pass
            server.wait()
    return 0


if __name__ == "__main__":
    sys.exit(main(sys.argv))
