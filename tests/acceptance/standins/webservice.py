#!/usr/bin/python3
"""A stand-in web service on a loopback port: it notes each request (method, path, form fields)
as one JSON line in the log named on the command line and answers from a table of replies by the
path's last part, else with a success ("<status>0</status>"). A reply is a text, {"file": path}
for a file's bytes, {"text": text, "encoding": name} for a text in another encoding than UTF-8,
or a list of [text in the request, reply] pairs, the first that matches answering. A file sent in a form of parts is kept beside the log. "{port}" in a text is the service's port. It prints its port when it listens.

    webservice.py LOG [REPLIES.json] [--tls CERT KEY]

With --tls it speaks HTTPS with the certificate (and its key) given.
"""

import json
import os
import ssl
import sys
import threading
from http.server import BaseHTTPRequestHandler, ThreadingHTTPServer
from urllib.parse import parse_qs, urlsplit

ARGS = sys.argv[1:]
TLS = None
if "--tls" in ARGS:
    at = ARGS.index("--tls")
    TLS = ARGS[at + 1:at + 3]
    del ARGS[at:at + 3]
LOG = ARGS[0]
REPLIES = json.load(open(ARGS[1])) if len(ARGS) > 1 else {}
LOCK = threading.Lock()
FILES = LOG + ".files"
os.makedirs(FILES, exist_ok=True)


class Handler(BaseHTTPRequestHandler):
    def _answer(self):
        length = int(self.headers.get("Content-Length") or 0)
        body = self.rfile.read(length) if length else b""
        parts = urlsplit(self.path)
        fields = {}
        kind = self.headers.get("Content-Type") or ""
        sources = [parts.query]
        if "boundary=" in kind:
            # A form of parts: each part's name, and its size for a file.
            boundary = kind.split("boundary=", 1)[1].strip().encode()
            for piece in body.split(b"--" + boundary):
                head, _, content = piece.partition(b"\r\n\r\n")
                if b'name="' not in head:
                    continue
                name = head.split(b'name="', 1)[1].split(b'"', 1)[0].decode("latin-1")
                content = content[:-2] if content.endswith(b"\r\n") else content
                if b"filename=" in head:
                    # A file part is kept beside the log, and the log names it.
                    with LOCK:
                        kept = os.path.join(LOG + ".files", "%d-%s" % (len(os.listdir(FILES)), name))
                        with open(kept, "wb") as f:
                            f.write(content)
                    fields[name] = "%d bytes" % len(content)
                    fields[name + ":file"] = kept
                else:
                    fields[name] = content.decode("latin-1")
        else:
            sources.append(body.decode("latin-1"))
        for source in sources:
            for k, v in parse_qs(source, keep_blank_values=True).items():
                fields[k] = v[0]
        with LOCK, open(LOG, "a") as f:
            f.write(json.dumps({"method": self.command, "path": parts.path, "fields": fields},
                               ensure_ascii=False) + "\n")
        name = parts.path.rstrip("/").rsplit("/", 1)[-1]
        reply = REPLIES.get(name, '<?xml version="1.0" encoding="utf-8"?>\n<status>0</status>\n')
        if isinstance(reply, list):
            text = body.decode("latin-1") + parts.query
            reply = next((r for key, r in reply if key in text), "")
        if isinstance(reply, dict) and "text" in reply:
            data = reply["text"].replace("{port}", str(PORT)).encode(reply.get("encoding", "utf-8"))
            kind = "text/plain"
        elif isinstance(reply, dict):
            with open(reply["file"], "rb") as f:
                data = f.read()
            kind = "application/octet-stream"
        else:
            data = reply.replace("{port}", str(PORT)).encode("utf-8")
            kind = "text/xml; charset=utf-8"
        self.send_response(200)
        self.send_header("Content-Type", kind)
        self.send_header("Content-Length", str(len(data)))
        self.end_headers()
        self.wfile.write(data)

    do_GET = do_POST = _answer

    def log_message(self, *args):
        pass


server = ThreadingHTTPServer(("127.0.0.1", 0), Handler)
PORT = server.server_address[1]
if TLS:
    context = ssl.SSLContext(ssl.PROTOCOL_TLS_SERVER)
    context.load_cert_chain(TLS[0], TLS[1])
    server.socket = context.wrap_socket(server.socket, server_side=True)
print(PORT, flush=True)
server.serve_forever()
