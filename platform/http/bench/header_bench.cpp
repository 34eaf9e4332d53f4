// What a hostile header block costs the client: tens of thousands of fields and folded
// continuation lines from a loopback peer, read through a whole request.
#include "tlhttp/http.h"

#include "standins/raw_peer.h"

#include <benchmark/benchmark.h>

#include <cstdlib>
#include <string>

namespace {

// `fields` short fields, `folds` continuation lines spread over them, and a two-byte body.
std::string HeaderBlock(int fields, int folds) {
    std::string h = "HTTP/1.1 200 OK\r\nConnection: close\r\n";
    const int perField = fields > 0 ? folds / fields : 0;
    int left = folds;
    for (int i = 0; i < fields; ++i) {
        h += "X-F: v\r\n";
        for (int k = 0; k < perField && left > 0; ++k, --left)
            h += " w\r\n";
    }
    for (; left > 0; --left)
        h += " w\r\n";
    return h + "Content-Length: 2\r\n\r\nok";
}

void BM_FoldedHeaderBlock(benchmark::State& state) {
    for (const char* name : {"http_proxy", "HTTP_PROXY", "all_proxy", "ALL_PROXY"})
        ::unsetenv(name);
    const std::string block =
        HeaderBlock(static_cast<int>(state.range(0)), static_cast<int>(state.range(1)));
    standins::RawPeer peer({{standins::Step::ReadUntil("\r\n\r\n"), standins::Step::Write(block)}});
    tlhttp::Session session;
    tlhttp::Request request;
    request.url = "http://" + peer.HostPort() + "/";
    for (auto _ : state) {
        tlhttp::Response response;
        const tlhttp::Error error = session.Perform(request, response);
        if (error || response.body != "ok") {
            state.SkipWithError(error.text.c_str());
            break;
        }
        benchmark::DoNotOptimize(response.headers.fields().size());
    }
}
BENCHMARK(BM_FoldedHeaderBlock)
    ->Args({2000, 3000})
    ->Args({20000, 30000})
    ->Unit(benchmark::kMillisecond)
    ->Iterations(20) // the loopback peer takes a bounded number of connections
    ->UseRealTime();

} // namespace

BENCHMARK_MAIN();
