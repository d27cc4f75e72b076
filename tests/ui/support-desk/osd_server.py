#!/usr/bin/env python3
# Loopback support server for tests: HTTPS on 127.0.0.1, routes by script
# name, records each request's fields in order as JSON lines, answers from a
# JSON file {script: [reply, ...]} (replies taken in turn, the last repeats;
# "@hang" keeps the connection open without answering).
import http.server, json, ssl, sys, threading, time, urllib.parse

cert, key, replies_file, record_file = sys.argv[1:5]
with open(replies_file, encoding="utf-8") as f:
    replies = json.load(f)
lock = threading.Lock()


class Handler(http.server.BaseHTTPRequestHandler):
    def log_message(self, *a):
        pass

    def do_POST(self):
        body = self.rfile.read(int(self.headers.get("Content-Length", "0"))).decode("utf-8")
        script = self.path.rsplit("/", 1)[-1]
        fields = urllib.parse.parse_qsl(body, keep_blank_values=True)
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
