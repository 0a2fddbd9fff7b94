#!/usr/bin/env python3
"""Loopback web double for the web tests.

Usage: web_double.py PORT ROUTES_FILE [--log LOG_FILE] [--tls CERT_FILE KEY_FILE] [--exit-with-stdin]

PORT 0 binds a free port. The first line written to standard output is the port.
With --tls the same routes are also served over TLS with that certificate (a
self-signed one stands for a server the client must not trust) on a second free port,
written as the second line.
ROUTES_FILE is JSON: a list of routes, each
  {"path": "/a/b", "query": "q=x" (optional, exact; absent = any query),
   or "prefix": "/fault/500" (any path that starts with it, any query),
   "file": "name relative to the routes file" (optional, else empty body),
   "status": 200, "headers": {"Content-Type": "..."},
   "delay": seconds before answering, "stall": true to never answer,
   "size": N to answer N generated octets (streamed, never held whole),
   "declare": false to send no Content-Length (the end of the connection ends the body),
   "cut": true to declare the whole length but close after half the body,
   "gzip_zeros": N to answer N zero octets gzip-compressed (Content-Encoding: gzip)}.
In header values "{http}" and "{https}" stand for this double's own addresses
("http://127.0.0.1:PORT"), so that a route can redirect between its listeners.
The first route that matches wins; a request no route matches gets 404 with an empty
body. Every request is logged as one line: path?query, a tab, the User-Agent.
Binds 127.0.0.1 only.
With --exit-with-stdin the double ends when its standard input reaches its end: a test
that starts it holds the other end of a pipe, so that a test that dies (an abort, a
sanitizer's report) takes the double with it and no double keeps the test's output open.
"""
import json
import os
import ssl
import struct
import sys
import threading
import time
import zlib
from http.server import BaseHTTPRequestHandler, ThreadingHTTPServer
from urllib.parse import urlsplit


def load_routes(path):
    with open(path, encoding="utf-8") as f:
        routes = json.load(f)
    base = os.path.dirname(os.path.abspath(path))
    for route in routes:
        if "file" in route:
            with open(os.path.join(base, route["file"]), "rb") as f:
                route["body"] = f.read()
        else:
            route["body"] = b""
    return routes


class Handler(BaseHTTPRequestHandler):
    routes = []
    log_file = None
    log_lock = threading.Lock()
    stop = threading.Event()

    def log_message(self, fmt, *args):
        pass

    def log_request_line(self):
        if not self.log_file:
            return
        with self.log_lock, open(self.log_file, "a", encoding="utf-8") as f:
            f.write("%s\t%s\n" % (self.path, self.headers.get("User-Agent", "")))

    addresses = {}
    gzip_cache = {}
    gzip_lock = threading.Lock()

    def matches(self, route, parts):
        if "prefix" in route:
            return parts.path.startswith(route["prefix"])
        if route["path"] != parts.path:
            return False
        return "query" not in route or route["query"] == parts.query

    def do_GET(self):
        self.log_request_line()
        parts = urlsplit(self.path)
        for route in self.routes:
            if not self.matches(route, parts):
                continue
            if route.get("stall"):
                # Hold the connection open without a byte until the double stops.
                self.stop.wait()
                return
            if route.get("delay"):
                time.sleep(float(route["delay"]))
            headers = {name: self.expand(value) for name, value in route.get("headers", {}).items()}
            status = route.get("status", 200)
            try:
                if "size" in route:
                    self.answer_generated(status, headers, int(route["size"]), route.get("declare", True))
                elif "gzip_zeros" in route:
                    headers["Content-Encoding"] = "gzip"
                    self.answer(status, headers, self.gzip_of_zeros(int(route["gzip_zeros"])))
                elif route.get("cut"):
                    self.answer(status, headers, route["body"], cut=True)
                else:
                    self.answer(status, headers, route["body"])
            except (BrokenPipeError, ConnectionResetError):
                pass  # the client stopped reading: what a size limit does
            return
        self.answer(404, {}, b"")

    def expand(self, value):
        for name, address in self.addresses.items():
            value = value.replace("{" + name + "}", address)
        return value

    def gzip_of_zeros(self, size):
        # Built from one packed megabyte repeated rather than by packing the whole: after a
        # full flush the packer starts afresh, so every megabyte packs to the same octets.
        # Packing 64 MB took 0.4-0.9 s of a busy machine before the first octet went out,
        # close to the one-second stall time-out of the fault tests; this takes 0.05 s.
        with self.gzip_lock:
            if size not in self.gzip_cache:
                block = bytes(min(size, 1 << 20))
                packer = zlib.compressobj(9, zlib.DEFLATED, -15)
                piece = packer.compress(block) + packer.flush(zlib.Z_FULL_FLUSH)
                whole, rest = divmod(size, len(block)) if block else (0, 0)
                tail = packer.compress(bytes(rest)) + packer.flush(zlib.Z_FINISH)
                crc = 0
                for _ in range(whole):
                    crc = zlib.crc32(block, crc)
                crc = zlib.crc32(bytes(rest), crc)
                header = b"\x1f\x8b\x08\x00\x00\x00\x00\x00\x02\xff"
                trailer = struct.pack("<II", crc, size & 0xFFFFFFFF)
                self.gzip_cache[size] = header + piece * whole + tail + trailer
            return self.gzip_cache[size]

    def answer_generated(self, status, headers, size, declare):
        self.send_response(status)
        for name, value in headers.items():
            self.send_header(name, value)
        if declare:
            self.send_header("Content-Length", str(size))
        self.end_headers()
        block = b"0123456789abcdef" * 4096
        left = size
        while left > 0:
            self.wfile.write(block[: min(left, len(block))])
            left -= len(block)
        self.close_connection = True

    def answer(self, status, headers, body, cut=False):
        self.send_response(status)
        for name, value in headers.items():
            self.send_header(name, value)
        self.send_header("Content-Length", str(len(body)))
        self.end_headers()
        self.wfile.write(body[: len(body) // 2] if cut else body)
        if cut:
            self.close_connection = True


class SecureServer(ThreadingHTTPServer):
    daemon_threads = True

    def handle_error(self, request, client_address):
        # A client that refuses the certificate is what this listener is for.
        if isinstance(sys.exc_info()[1], ssl.SSLError):
            return
        super().handle_error(request, client_address)


def main(argv):
    if len(argv) < 3:
        sys.stderr.write(__doc__)
        return 2
    port = int(argv[1])
    if "--exit-with-stdin" in argv:
        def watch_parent():
            sys.stdin.buffer.read()
            os._exit(0)
        threading.Thread(target=watch_parent, daemon=True).start()
    Handler.routes = load_routes(argv[2])
    if "--log" in argv:
        Handler.log_file = argv[argv.index("--log") + 1]
    server = ThreadingHTTPServer(("127.0.0.1", port), Handler)
    server.daemon_threads = True
    print(server.server_address[1], flush=True)
    Handler.addresses["http"] = "http://127.0.0.1:%d" % server.server_address[1]
    if "--tls" in argv:
        at = argv.index("--tls")
        context = ssl.SSLContext(ssl.PROTOCOL_TLS_SERVER)
        context.load_cert_chain(argv[at + 1], argv[at + 2])
        secure = SecureServer(("127.0.0.1", 0), Handler)
        # The handshake runs in the request's thread, so a refused one stops nothing else.
        secure.socket = context.wrap_socket(secure.socket, server_side=True, do_handshake_on_connect=False)
        threading.Thread(target=secure.serve_forever, daemon=True).start()
        Handler.addresses["https"] = "https://127.0.0.1:%d" % secure.server_address[1]
        print(secure.server_address[1], flush=True)
    try:
        server.serve_forever()
    except KeyboardInterrupt:
        pass
    finally:
        Handler.stop.set()
    return 0


if __name__ == "__main__":
    sys.exit(main(sys.argv))
