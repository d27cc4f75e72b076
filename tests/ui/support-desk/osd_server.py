#!/usr/bin/env python3
# Loopback support server for tests: HTTPS on 127.0.0.1, routes by script
# name, records each request's fields in order as JSON lines, answers from a
# JSON file {script: [reply, ...]} (replies taken in turn, the last repeats;
# "@hang" keeps the connection open without answering).
import email.parser, email.policy, http.server, json, ssl, sys, threading, time, urllib.parse

cert, key, replies_file, record_file = sys.argv[1:5]
with open(replies_file, encoding="utf-8") as f:
    replies = json.load(f)
lock = threading.Lock()


def text_of(data):
    try:
        return data.decode("utf-8")
    except UnicodeDecodeError:
        return data.decode("latin-1")


# Form parts in order; the file part gives "<name>" (its file name) and
# "<name>:content" (its body).
def multipart_fields(ctype, raw):
    msg = email.parser.BytesParser(policy=email.policy.HTTP).parsebytes(
        b"Content-Type: " + ctype.encode("latin-1") + b"\r\n\r\n" + raw)
    fields = []
    for part in msg.iter_parts():
        name = part.get_param("name", header="content-disposition")
        data = part.get_payload(decode=True) or b""
        filename = part.get_filename()
        if filename is not None:
            fields.append((name, filename))
            fields.append((name + ":content", text_of(data)))
        else:
            fields.append((name, text_of(data)))
    return fields


class Handler(http.server.BaseHTTPRequestHandler):
    def log_message(self, *a):
        pass

    def do_POST(self):
        raw = self.rfile.read(int(self.headers.get("Content-Length", "0")))
        script = self.path.rsplit("/", 1)[-1]
        ctype = self.headers.get("Content-Type", "")
        if ctype.startswith("multipart/form-data"):
            fields = multipart_fields(ctype, raw)
        else:
            fields = urllib.parse.parse_qsl(raw.decode("utf-8"), keep_blank_values=True)
        with lock:
            with open(record_file, "a", encoding="utf-8") as f:
                f.write(json.dumps({"path": self.path, "fields": fields}) + "\n")
            queue = replies.get(script, ["ERR-99: no fixture;"])
            reply = queue.pop(0) if len(queue) > 1 else queue[0]
        if reply == "@hang":
            time.sleep(60)
            return
        data = reply.encode("utf-8")
        self.send_response(200)
        self.send_header("Content-Type", "text/plain; charset=utf-8")
        self.send_header("Content-Length", str(len(data)))
        self.end_headers()
        self.wfile.write(data)


server = http.server.ThreadingHTTPServer(("127.0.0.1", 0), Handler)
server.daemon_threads = True
ctx = ssl.SSLContext(ssl.PROTOCOL_TLS_SERVER)
ctx.load_cert_chain(cert, key)
server.socket = ctx.wrap_socket(server.socket, server_side=True)
print(server.server_address[1], flush=True)
server.serve_forever()
