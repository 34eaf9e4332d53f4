// How fast an endpoint answers a normal client, alone and with hostile peers beside it: peers
// that never read their replies and peers whose frames never end.
#include "../tests/raw_client.h"
#include "msglayer/msglayer.h"

#include <benchmark/benchmark.h>

#include <QCoreApplication>
#include <QEventLoop>
#include <QThread>

#include <atomic>
#include <memory>
#include <poll.h>
#include <string>
#include <vector>

using namespace msglayer_test;

namespace {

const QString kName = QStringLiteral("TlBenchEndpoint");

// The endpoint runs on a thread of its own with its event loop, as on a program's UI thread.
class EndpointThread {
public:
    EndpointThread() {
        thread_.reset(QThread::create([this] {
            msglayer::Endpoint ep(kName);
            ep.SetHandler([](const msglayer::Message& m) {
                return m.msg == 1 ? msglayer::Reply{7, QByteArray(256 * 1024, 'r')}
                                  : msglayer::Reply{42, {}};
            });
            listening_ = ep.Listen();
            ready_ = true;
            QEventLoop loop;
            loop_ = &loop;
            loop.exec();
            loop_ = nullptr;
        }));
        thread_->start();
        while (!ready_)
            QThread::msleep(1);
    }
    ~EndpointThread() {
        while (!loop_)
            QThread::msleep(1);
        QEventLoop* loop = loop_;
        QMetaObject::invokeMethod(loop, [loop] { loop->quit(); });
        thread_->wait();
    }
    bool listening() const { return listening_; }

private:
    std::unique_ptr<QThread> thread_;
    std::atomic<bool> ready_{false}, listening_{false};
    std::atomic<QEventLoop*> loop_{nullptr};
};

// One request and its 29-byte reply on a kept connection.
bool RoundTrip(int fd, std::uint32_t serial) {
    if (!WriteAll(fd, SendHead(serial, 2, 0)))
        return false;
    char reply[29];
    std::size_t got = 0;
    while (got < sizeof reply) {
        pollfd p{fd, POLLIN, 0};
        if (::poll(&p, 1, 10000) != 1)
            return false;
        const ssize_t n = ::recv(fd, reply + got, sizeof reply - got, 0);
        if (n <= 0)
            return false;
        got += std::size_t(n);
    }
    return true;
}

// range(0): hostile peers of each kind beside the client.
void BM_AnsweredBesideHostilePeers(benchmark::State& state) {
    EndpointThread endpoint;
    if (!endpoint.listening()) {
        state.SkipWithError("cannot listen");
        return;
    }
    std::vector<int> hostile;
    for (int i = 0; i < state.range(0); ++i) {
        const int hog = RawConnect(kName); // asks for large replies, never reads them
        for (std::uint32_t s = 1; s <= 20; ++s)
            WriteAll(hog, SendHead(s, 1, 0));
        hostile.push_back(hog);
        const int partial = RawConnect(kName); // starts a 59 MiB frame and stops after 8 MiB
        WriteAll(partial, SendHead(1, 1, 59u << 20));
        const std::string chunk(1 << 20, 'p');
        for (int k = 0; k < 8; ++k)
            WriteAll(partial, chunk);
        hostile.push_back(partial);
    }
    const int fd = RawConnect(kName);
    std::uint32_t serial = 0;
    for (auto _ : state)
        if (!RoundTrip(fd, ++serial)) {
            state.SkipWithError("no answer");
            break;
        }
    ::close(fd);
    for (int h : hostile)
        ::close(h);
}
BENCHMARK(BM_AnsweredBesideHostilePeers)->Arg(0)->Arg(4)->Unit(benchmark::kMicrosecond);

} // namespace

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
