#pragma once
// An HTTPS server and an HTTP CONNECT proxy on 127.0.0.1 for the client's
// tests; both record what they receive. The certificate is made here.
#include <QByteArray>
#include <QList>
#include <QMutex>
#include <QString>

#include <atomic>
#include <thread>

namespace twtest {

// A self-signed certificate for 127.0.0.1 with its key, as PEM.
struct TTestCertificate {
    QByteArray certPem;
    QByteArray keyPem;
    static TTestCertificate make();
};

struct TRecordedRequest {
    QByteArray requestLine;
    QList<QByteArray> headers; // "Name: value" as sent
    QByteArray body;
    QByteArray header(const QByteArray& name) const; // the value, empty when missing
};

class TLoopbackHttpsServer {
public:
    explicit TLoopbackHttpsServer(const TTestCertificate& cert);
    ~TLoopbackHttpsServer();
    int port() const { return FPort; }
    // The reply every request gets.
    void setReply(int status, const QByteArray& reason, const QByteArray& body);
    QList<TRecordedRequest> requests() const;

private:
    void run();
    void serve(int fd);
    void* FCtx = nullptr;
    int FListen = -1;
    int FPort = 0;
    std::atomic<bool> FStop{false};
    mutable QMutex FMutex;
    int FStatus = 200;
    QByteArray FReason = "OK";
    QByteArray FBody;
    QList<TRecordedRequest> FRequests;
    std::thread FThread;
};

// Answers CONNECT to 127.0.0.1 ports by relaying bytes; records the CONNECT requests.
class TLoopbackProxy {
public:
    TLoopbackProxy();
    ~TLoopbackProxy();
    int port() const { return FPort; }
    QList<TRecordedRequest> requests() const;

private:
    void run();
    void serve(int fd);
    int FListen = -1;
    int FPort = 0;
    std::atomic<bool> FStop{false};
    mutable QMutex FMutex;
    QList<TRecordedRequest> FRequests;
    std::thread FThread;
};

// A port on 127.0.0.1 that nothing listens on.
int unusedLoopbackPort();

} // namespace twtest
