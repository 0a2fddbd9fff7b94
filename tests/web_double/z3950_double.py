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
PRESENTS (default 0) requests for records are passed on before the one held, dropped or
trickled, so that the records they bring arrive.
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

# The first octet of a Z39.50 PresentRequest APDU (context class, constructed, tag 24).
PRESENT_REQUEST = 0xB8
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
    try:
        while not stop.is_set():
            data = source.recv(65536)
            if not data:
                break
            if mode is not None and data[0] == PRESENT_REQUEST:
                presents += 1
            if mode is not None and data[0] == PRESENT_REQUEST and presents > passed:
                if mode == "drop":
                    break
                if mode == "trickle":
                    slow.set()
                else:
                    stop.wait()  # stall: hold the connection, say nothing
                    return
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
    if len(argv) not in (2, 3) or argv[1] not in ("silent", "stall", "drop", "trickle") or (len(argv) == 3 and not argv[2].isdigit()):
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
