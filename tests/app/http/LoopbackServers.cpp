#include "LoopbackServers.h"

#include <QMutexLocker>

#include <openssl/err.h>
#include <openssl/evp.h>
#include <openssl/pem.h>
#include <openssl/ssl.h>
#include <openssl/x509v3.h>

#include <arpa/inet.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <stdexcept>

namespace twtest {

namespace {

QByteArray bioText(BIO* bio) {
    char* data = nullptr;
    const long n = BIO_get_mem_data(bio, &data);
    return QByteArray(data, int(n));
}

int listenLoopback(int& port) {
    const int fd = ::socket(AF_INET, SOCK_STREAM, 0);
    int one = 1;
    ::setsockopt(fd, SOL_SOCKET, SO_REUSEADDR, &one, sizeof one);
    sockaddr_in a{};
    a.sin_family = AF_INET;
    a.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    if (::bind(fd, reinterpret_cast<sockaddr*>(&a), sizeof a) != 0 || ::listen(fd, 8) != 0)
        throw std::runtime_error("cannot listen on 127.0.0.1");
    socklen_t len = sizeof a;
    ::getsockname(fd, reinterpret_cast<sockaddr*>(&a), &len);
    port = ntohs(a.sin_port);
    return fd;
}

// The next connection, or -1 once stop is set.
int acceptOne(int listenFd, const std::atomic<bool>& stop) {
    while (!stop.load()) {
        pollfd p{listenFd, POLLIN, 0};
        if (::poll(&p, 1, 50) > 0)
            return ::accept(listenFd, nullptr, nullptr);
    }
    return -1;
}

// Parses "line CRLF headers CRLF CRLF body" once the head is complete.
bool parseHead(const QByteArray& data, TRecordedRequest& req, qsizetype& bodyStart, qsizetype& bodyLength) {
    const qsizetype end = data.indexOf("\r\n\r\n");
    if (end < 0)
        return false;
    const QList<QByteArray> lines = data.left(end).split('\n');
    req.requestLine = lines.value(0).trimmed();
    req.headers.clear();
    for (qsizetype i = 1; i < lines.size(); ++i)
        req.headers.append(lines[i].trimmed());
    bodyStart = end + 4;
    bodyLength = req.header("Content-Length").toLongLong();
    return true;
}

} // namespace

QByteArray TRecordedRequest::header(const QByteArray& name) const {
    for (const QByteArray& h : headers) {
        const qsizetype colon = h.indexOf(':');
        if (colon > 0 && h.left(colon).compare(name, Qt::CaseInsensitive) == 0)
            return h.mid(colon + 1).trimmed();
    }
    return {};
}

TTestCertificate TTestCertificate::make() {
    EVP_PKEY* key = EVP_EC_gen("P-256");
    X509* x = X509_new();
    X509_set_version(x, 2);
    ASN1_INTEGER_set(X509_get_serialNumber(x), long(::getpid()) ^ long(::time(nullptr)));
    X509_gmtime_adj(X509_getm_notBefore(x), -3600);
    X509_gmtime_adj(X509_getm_notAfter(x), 3600L * 24);
    X509_set_pubkey(x, key);
    X509_NAME* name = X509_get_subject_name(x);
    X509_NAME_add_entry_by_txt(name, "CN", MBSTRING_ASC, reinterpret_cast<const unsigned char*>("127.0.0.1"), -1, -1,
                               0);
    X509_set_issuer_name(x, name);
    X509V3_CTX ctx;
    X509V3_set_ctx_nodb(&ctx);
    X509V3_set_ctx(&ctx, x, x, nullptr, nullptr, 0);
    for (auto [nid, value] : {std::pair{NID_subject_alt_name, "IP:127.0.0.1"},
                              std::pair{NID_basic_constraints, "critical,CA:TRUE"}}) {
        X509_EXTENSION* ext = X509V3_EXT_conf_nid(nullptr, &ctx, nid, value);
        X509_add_ext(x, ext, -1);
        X509_EXTENSION_free(ext);
    }
    X509_sign(x, key, EVP_sha256());
    TTestCertificate out;
    BIO* b = BIO_new(BIO_s_mem());
    PEM_write_bio_X509(b, x);
    out.certPem = bioText(b);
    BIO_free(b);
    b = BIO_new(BIO_s_mem());
    PEM_write_bio_PrivateKey(b, key, nullptr, nullptr, 0, nullptr, nullptr);
    out.keyPem = bioText(b);
    BIO_free(b);
    X509_free(x);
    EVP_PKEY_free(key);
    return out;
}

TLoopbackHttpsServer::TLoopbackHttpsServer(const TTestCertificate& cert) {
    SSL_CTX* ctx = SSL_CTX_new(TLS_server_method());
    BIO* b = BIO_new_mem_buf(cert.certPem.constData(), int(cert.certPem.size()));
    X509* x = PEM_read_bio_X509(b, nullptr, nullptr, nullptr);
    BIO_free(b);
    b = BIO_new_mem_buf(cert.keyPem.constData(), int(cert.keyPem.size()));
    EVP_PKEY* key = PEM_read_bio_PrivateKey(b, nullptr, nullptr, nullptr);
    BIO_free(b);
    SSL_CTX_use_certificate(ctx, x);
    SSL_CTX_use_PrivateKey(ctx, key);
    X509_free(x);
    EVP_PKEY_free(key);
    FCtx = ctx;
    FListen = listenLoopback(FPort);
    FThread = std::thread([this] { run(); });
}

TLoopbackHttpsServer::~TLoopbackHttpsServer() {
    FStop = true;
    FThread.join();
    ::close(FListen);
    SSL_CTX_free(static_cast<SSL_CTX*>(FCtx));
}

void TLoopbackHttpsServer::setReply(int status, const QByteArray& reason, const QByteArray& body) {
    QMutexLocker lock(&FMutex);
    FStatus = status;
    FReason = reason;
    FBody = body;
}

QList<TRecordedRequest> TLoopbackHttpsServer::requests() const {
    QMutexLocker lock(&FMutex);
    return FRequests;
}

void TLoopbackHttpsServer::run() {
    for (;;) {
        const int fd = acceptOne(FListen, FStop);
        if (fd < 0)
            return;
        serve(fd);
        ::close(fd);
    }
}

void TLoopbackHttpsServer::serve(int fd) {
    timeval tv{5, 0};
    ::setsockopt(fd, SOL_SOCKET, SO_RCVTIMEO, &tv, sizeof tv);
    SSL* ssl = SSL_new(static_cast<SSL_CTX*>(FCtx));
    SSL_set_fd(ssl, fd);
    if (SSL_accept(ssl) == 1) {
        QByteArray data;
        TRecordedRequest req;
        qsizetype bodyStart = 0, bodyLength = 0;
        bool head = false;
        char buf[4096];
        for (;;) {
            if (!head)
                head = parseHead(data, req, bodyStart, bodyLength);
            if (head && data.size() >= bodyStart + bodyLength)
                break;
            const int n = SSL_read(ssl, buf, sizeof buf);
            if (n <= 0)
                break;
            data.append(buf, n);
        }
        if (head) {
            req.body = data.mid(bodyStart, bodyLength);
            QByteArray reply;
            {
                QMutexLocker lock(&FMutex);
                FRequests.append(req);
                reply = "HTTP/1.0 " + QByteArray::number(FStatus) + ' ' + FReason +
                        "\r\nContent-Type: text/html\r\nContent-Length: " + QByteArray::number(FBody.size()) +
                        "\r\n\r\n" + FBody;
            }
            SSL_write(ssl, reply.constData(), int(reply.size()));
        }
        SSL_shutdown(ssl);
    }
    SSL_free(ssl);
}

TLoopbackProxy::TLoopbackProxy() {
    FListen = listenLoopback(FPort);
    FThread = std::thread([this] { run(); });
}

TLoopbackProxy::~TLoopbackProxy() {
    FStop = true;
    FThread.join();
    ::close(FListen);
}

QList<TRecordedRequest> TLoopbackProxy::requests() const {
    QMutexLocker lock(&FMutex);
    return FRequests;
}

void TLoopbackProxy::run() {
    for (;;) {
        const int fd = acceptOne(FListen, FStop);
        if (fd < 0)
            return;
        serve(fd);
        ::close(fd);
    }
}

void TLoopbackProxy::serve(int fd) {
    QByteArray data;
    TRecordedRequest req;
    qsizetype bodyStart = 0, bodyLength = 0;
    char buf[8192];
    while (!parseHead(data, req, bodyStart, bodyLength)) {
        pollfd p{fd, POLLIN, 0};
        if (::poll(&p, 1, 5000) <= 0)
            return;
        const ssize_t n = ::read(fd, buf, sizeof buf);
        if (n <= 0)
            return;
        data.append(buf, n);
    }
    {
        QMutexLocker lock(&FMutex);
        FRequests.append(req);
    }
    const QList<QByteArray> parts = req.requestLine.split(' ');
    const QByteArray target = parts.value(1);
    if (parts.value(0) != "CONNECT" || !target.startsWith("127.0.0.1:")) {
        const QByteArray no = "HTTP/1.1 403 Forbidden\r\nContent-Length: 0\r\n\r\n";
        (void)::write(fd, no.constData(), no.size());
        return;
    }
    const int up = ::socket(AF_INET, SOCK_STREAM, 0);
    sockaddr_in a{};
    a.sin_family = AF_INET;
    a.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    a.sin_port = htons(quint16(target.mid(10).toInt()));
    if (::connect(up, reinterpret_cast<sockaddr*>(&a), sizeof a) != 0) {
        ::close(up);
        const QByteArray bad = "HTTP/1.1 502 Bad Gateway\r\nContent-Length: 0\r\n\r\n";
        (void)::write(fd, bad.constData(), bad.size());
        return;
    }
    const QByteArray ok = "HTTP/1.1 200 Connection established\r\n\r\n";
    (void)::write(fd, ok.constData(), ok.size());
    const QByteArray early = data.mid(bodyStart);
    if (!early.isEmpty())
        (void)::write(up, early.constData(), early.size());
    pollfd p[2] = {{fd, POLLIN, 0}, {up, POLLIN, 0}};
    while (!FStop.load() && ::poll(p, 2, 5000) > 0) {
        bool done = false;
        for (int i = 0; i < 2; ++i) {
            if (!(p[i].revents & (POLLIN | POLLHUP)))
                continue;
            const ssize_t n = ::read(p[i].fd, buf, sizeof buf);
            if (n <= 0 || ::write(p[1 - i].fd, buf, size_t(n)) != n)
                done = true;
        }
        if (done)
            break;
    }
    ::close(up);
}

int unusedLoopbackPort() {
    int port = 0;
    const int fd = listenLoopback(port);
    ::close(fd);
    return port;
}

} // namespace twtest
