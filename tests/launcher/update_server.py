#!/usr/bin/env python3
"""The launcher tests' update server: answers the launcher's two requests on 127.0.0.1 from a folder.

update_server.py FOLDER PORT_FILE [CERTIFICATE KEY]

  FOLDER/check/<clientVer>   the body of the check reply for that installed version
                             (FOLDER/check/default when there is none for it)
  FOLDER/files/<path>        the body of a download
  FOLDER/faults.json         optional, read at every request: {"<key>": fault}, where the key is
                             "check" or a download's path, and a fault holds any of
                               "status": N      the reply's status (with the usual body)
                               "truncate": N    announce the whole length, send N body bytes, close
                               "hang": true     accept and send nothing for a minute
                               "raw": "text"    send these bytes instead of a reply, then close
                               "times": N       only the first N requests of the key are faulty
  FOLDER/requests.log        every request's path and query, one a line
  POST                       answered 200 with the request's body; logged as "POST <path> <body>"

The port it listens on is written to PORT_FILE once it listens. With a certificate and its key
(PEM files) it speaks HTTPS.
"""
import json
import os
import ssl
import sys
import threading
import time
import urllib.parse
from http.server import BaseHTTPRequestHandler, ThreadingHTTPServer

FOLDER = sys.argv[1]
COUNTS = {}
LOCK = threading.Lock()


def fault_for(key):
    try:
        with open(os.path.join(FOLDER, "faults.json"), encoding="utf-8") as f:
            faults = json.load(f)
    except FileNotFoundError:
        return None
    fault = faults.get(key)
    if fault is None:
        return None
    with LOCK:
        COUNTS[key] = COUNTS.get(key, 0) + 1
        seen = COUNTS[key]
    if "times" in fault and seen > fault["times"]:
        return None
    return fault


class Handler(BaseHTTPRequestHandler):
    protocol_version = "HTTP/1.0"

    def log_message(self, *args):
        pass

    def do_GET(self):
        with LOCK:
            with open(os.path.join(FOLDER, "requests.log"), "a", encoding="utf-8") as log:
                log.write(self.path + "\n")
        query = urllib.parse.parse_qs(urllib.parse.urlsplit(self.path).query)
        if "clientVer" in query:
            key = "check"
            name = os.path.join(FOLDER, "check", query["clientVer"][0])
            if not os.path.exists(name):
                name = os.path.join(FOLDER, "check", "default")
        elif "download" in query:
            key = query["download"][0]
            name = os.path.join(FOLDER, "files", key)
        else:
            key = None
            name = None
        fault = fault_for(key) if key is not None else None

        if fault and fault.get("hang"):
            time.sleep(60)
            return
        if fault and "raw" in fault:
            self.wfile.write(fault["raw"].encode("latin-1"))
            self.wfile.flush()
            return
        if name is None or not os.path.isfile(name):
            self.send_error(404)
            return
        with open(name, "rb") as f:
            body = f.read()
        status = fault.get("status", 200) if fault else 200
        self.send_response(status)
        self.send_header("Content-Type", "application/octet-stream")
        self.send_header("Content-Length", str(len(body)))
        self.end_headers()
        if fault and "truncate" in fault:
            body = body[: fault["truncate"]]
        self.wfile.write(body)

    def do_POST(self):
        length = int(self.headers.get("Content-Length", "0"))
        body = self.rfile.read(length)
        with LOCK:
            with open(os.path.join(FOLDER, "requests.log"), "a", encoding="utf-8") as log:
                log.write("POST " + self.path + " " + body.decode("latin-1") + "\n")
        self.send_response(200)
        self.send_header("Content-Length", str(len(body)))
        self.end_headers()
        self.wfile.write(body)


def main():
    server = ThreadingHTTPServer(("127.0.0.1", 0), Handler)
    server.daemon_threads = True
    if len(sys.argv) > 4:
        context = ssl.SSLContext(ssl.PROTOCOL_TLS_SERVER)
        context.load_cert_chain(sys.argv[3], sys.argv[4])
        server.socket = context.wrap_socket(server.socket, server_side=True)
    port_file = sys.argv[2]
    with open(port_file + ".tmp", "w", encoding="utf-8") as f:
        f.write(str(server.server_address[1]))
    os.replace(port_file + ".tmp", port_file)
    server.serve_forever()


if __name__ == "__main__":
    main()
