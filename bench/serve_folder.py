#!/usr/bin/env python3
"""Serves the files of one folder to GETs on 127.0.0.1, by their names.

    serve_folder.py FOLDER

Prints the port it listens on, then serves until killed. Files are read when
asked for, so a large one costs this process, not the client.
"""
import http.server
import os
import sys


class Handler(http.server.BaseHTTPRequestHandler):
    protocol_version = "HTTP/1.1"
    folder = "."

    def do_GET(self):
        path = os.path.join(self.folder, os.path.basename(self.path))
        if not os.path.isfile(path):
            self.send_error(404)
            return
        size = os.path.getsize(path)
        self.send_response(200)
        self.send_header("Content-Type", "application/octet-stream")
        self.send_header("Content-Length", str(size))
        self.send_header("Connection", "close")
        self.end_headers()
        with open(path, "rb") as body:
            while True:
                block = body.read(1 << 20)
                if not block:
                    break
                self.wfile.write(block)
        self.close_connection = True

    def log_message(self, *args):
        pass


def main():
    Handler.folder = sys.argv[1]
    server = http.server.ThreadingHTTPServer(("127.0.0.1", 0), Handler)
    print(server.server_address[1], flush=True)
    server.serve_forever()


if __name__ == "__main__":
    main()
