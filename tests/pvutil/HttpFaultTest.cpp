// One row a fault: what is done to a request, and the cause that it is told apart as, the same on every system. Each
// row prints what it found, so that the texts can be read.
#include <array>
#include <functional>
#include <iostream>
#include <thread>

#include "pvutil/CallControl.h"
#include "tests/pvutil/HttpFixture.h"
#include "tests/support/BusyPort.h"
#include "tests/support/Wine.h"

namespace kzn::test {
namespace {

using pvutil::CallControl;
using pvutil::CallScope;
using pvutil::HttpFault;

const std::string kChunked = "HTTP/1.1 200 OK\r\nTransfer-Encoding: chunked\r\n\r\n";
const std::string kTen = "HTTP/1.1 200 OK\r\nContent-Length: 10\r\n\r\n";

class HttpFaults : public HttpFixture {
protected:
    // The cause of a post to `url`, by the name of the row.
    void expectFault(std::string_view row, HttpFault fault, const CStringT& url, std::string_view peer)
    {
        SCOPED_TRACE(row);
        EXPECT_EQ(client.Request(url, HTTP_METHOD::POST, "a=b"_w, {}, HttpOption::kForm), -1);
        const std::string text = textOf(client.Failure());
        std::cout << "fault | " << row << " | " << static_cast<int>(client.Failure().fault) << " | " << text << "\n";
        EXPECT_EQ(client.Failure().fault, fault);
        EXPECT_NE(text.find(peer), std::string::npos) << text;
        EXPECT_FALSE(text.ends_with(": ")) << text;
        expectNoReply();
    }

    void expectFault(std::string_view row, HttpFault fault, const Script& script)
    {
        server.otherwise(script);
        expectFault(row, fault, server.url("/op.do"), "127.0.0.1:" + std::to_string(server.port()));
        server.otherwise(200, "text/xml", "<kznapi/>");
        EXPECT_EQ(post("after"), 200) << row;
        EXPECT_EQ(client.Failure().fault, HttpFault::none);
        EXPECT_EQ(textOf(client.Failure()), "");
    }

    // 270 lines of a kilobyte each.
    static std::string manyLines()
    {
        std::string lines;
        for (int line = 100; line < 370; ++line)
            lines += "X-Line-" + std::to_string(line) + ": " + std::string(1024, 'x') + "\r\n";
        return lines;
    }

    void limit(const std::function<void(HttpLimits&)>& change)
    {
        HttpLimits limits;
        change(limits);
        CZelHttpClient::SetLimits(limits);
    }
};

TEST_F(HttpFaults, AddressThatIsNone)
{
    expectFault("no address", HttpFault::badAddress, ""_w, "");
    expectFault("another scheme", HttpFault::badAddress, "ftp://127.0.0.1/"_w, "");
    expectFault("a user in the address", HttpFault::badAddress, "http://anna:secret@127.0.0.1/"_w, "");
    EXPECT_EQ(textOf(client.Failure()).find("secret"), std::string::npos);
}

TEST_F(HttpFaults, NobodyIsThere)
{
    const std::string closed = "127.0.0.1:" + std::to_string(CaptureServer::closedPort());
    expectFault("nobody listens", HttpFault::refused, wide("http://" + closed + "/op.do"), closed);
    expectFault("nobody listens, TLS", HttpFault::refused, wide("https://" + closed + "/op.do"), closed);
    const std::string six = "[::1]:" + std::to_string(CaptureServer::closedPort());
    EXPECT_EQ(get(wide("http://" + six + "/op.do")), -1);
    EXPECT_TRUE(client.Failure().fault == HttpFault::refused || client.Failure().fault == HttpFault::unreachable)
        << "without that kind of address there is no way to it";
    EXPECT_NE(textOf(client.Failure()).find(six), std::string::npos) << textOf(client.Failure());
    expectFault("no such host", HttpFault::noSuchHost, "http://no-such-host.invalid/op.do"_w,
                "no-such-host.invalid:80");
    expectFault("no way there", HttpFault::unreachable, "http://255.255.255.255/op.do"_w, "255.255.255.255:80");
}

TEST_F(HttpFaults, ListenerThatTakesNobodyIn)
{
    const BusyPort full;
    limit([](HttpLimits& limits) { limits.connect = 700ms; });
    const std::string peer = "127.0.0.1:" + std::to_string(full.port());
    expectFault("no connection in time", HttpFault::connectTimeout, wide("http://" + peer + "/op.do"), peer);
}

TEST_F(HttpFaults, ConnectionThatEnds)
{
    expectFault("closed without a byte", HttpFault::closed, Script().close());
    expectFault("closed without a byte, on a kept connection", HttpFault::closed, Script().close());
    expectFault("reset without a byte", HttpFault::closed, Script().reset());
    // Wine has one code for this and for bytes that are no HTTP, and shows none of them.
    expectFault("closed inside the status line", runsUnderWine() ? HttpFault::notHttp : HttpFault::cutOff,
                Script().send("HTTP/1.1 2").close());
    expectFault("closed inside the head", HttpFault::cutOff, Script().send("HTTP/1.1 200 OK\r\nContent-").close());
    expectFault("closed inside the body", HttpFault::cutOff, Script().send(kTen + "<kzn").close());
    expectFault("reset inside the body", HttpFault::cutOff, Script().send(kTen + "<kzn").pause(50ms).reset());
}

TEST_F(HttpFaults, ReplyThatIsNone)
{
    expectFault("XML without HTTP", HttpFault::notHttp, Script().send("<kznapi><response/></kznapi>").close());
    expectFault("zeros", HttpFault::notHttp, Script().send(std::string(5000, '\0')).close());
    expectFault("a length that is no number", HttpFault::notHttp,
                Script().send("HTTP/1.1 200 OK\r\nContent-Length: ten\r\n\r\n<kznapi/>").close());
}

TEST_F(HttpFaults, ReplyThatIsTooLarge)
{
    limit([](HttpLimits& limits) { limits.replyBytes = 1000; });
    expectFault("too large by its head", HttpFault::tooLarge,
                Script().send("HTTP/1.1 200 OK\r\nContent-Length: 99999999\r\n\r\n").stall());
    expectFault("a head that is too large", HttpFault::tooLarge,
                Script().send("HTTP/1.1 200 OK\r\n" + manyLines() + "Content-Length: 0\r\n\r\n").close());
    expectFault("too large as it comes", HttpFault::tooLarge,
                Script().send("HTTP/1.1 200 OK\r\n\r\n" + std::string(1001, 'x')).close());
}

TEST_F(HttpFaults, Silence)
{
    limit([](HttpLimits& limits) { limits.silence = 300ms; });
    expectFault("silence instead of a reply", HttpFault::silence, Script().stall());
    expectFault("silence inside the head", HttpFault::silence, Script().send("HTTP/1.1 200 OK\r\nContent-").stall());
    expectFault("silence inside the body", HttpFault::silence, Script().send(kTen + "<kzn").stall());
}

TEST_F(HttpFaults, DeadlineAndCancel)
{
    CallControl control;
    client.ControlledBy(&control);
    server.otherwise(Script().stall());
    {
        const CallScope call(&control, 300ms);
        expectFault("deadline before the reply", HttpFault::deadline, server.url("/op.do"), "127.0.0.1:");
    }
    {
        const CallScope call(&control, 0ms);
        const std::jthread other([&] {
            std::this_thread::sleep_for(100ms);
            control.cancel();
        });
        expectFault("cancelled", HttpFault::cancelled, server.url("/op.do"), "127.0.0.1:");
    }
    client.ControlledBy(nullptr);
}

TEST_F(HttpFaults, HostThatEndsATransfer)
{
    server.otherwise(200, "image/png", std::string(100'000, 'x'));
    client.OnProgress([](std::size_t, std::size_t) { return false; });
    EXPECT_EQ(client.Request(server.url("/x"), HTTP_METHOD::GET, CStringT(), {}, HttpOption::kDownload), -1);
    EXPECT_EQ(client.Failure().fault, HttpFault::cancelled);
    const std::array<std::string_view, 2> pieces = {"head", "body"};
    EXPECT_EQ(client.Request(server.url("/x"), HTTP_METHOD::POST, pieces, {}, HttpOption::kUpload), -1);
    EXPECT_EQ(client.Failure().fault, HttpFault::cancelled);
    client.OnProgress({});
    EXPECT_EQ(post("after"), 200);
}

TEST_F(HttpFaults, ListenerThatSendsNothing)
{
    std::vector<int> seen;
    client.OnExchange([&](const pvutil::HttpExchange&, int status, std::chrono::milliseconds) {
        seen.push_back(status);
        return false;
    });
    expectFault("not sent", HttpFault::cancelled, server.url("/op.do"), "127.0.0.1:");
    EXPECT_EQ(seen, std::vector<int>{0});
    EXPECT_EQ(server.requests().size(), 0U);
    EXPECT_EQ(server.connections(), 0U);
}

}  // namespace
}  // namespace kzn::test
