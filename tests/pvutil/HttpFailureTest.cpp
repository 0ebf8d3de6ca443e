// Everything that is no whole reply is "no connection", at once and with nothing left over.
#include <array>

#include "tests/pvutil/HttpFixture.h"

namespace kzn::test {
namespace {

static_assert(HttpLimits{}.connect == 15s && HttpLimits{}.silence == 60s && HttpLimits{}.replyBytes == 64 << 20 &&
              HttpLimits{}.redirects == 5);

class HttpFailure : public HttpFixture {
protected:
    // A reply that is never whole, however often it is asked for; the next request must not meet what is left of it.
    void expectBroken(const Script& script)
    {
        SCOPED_TRACE(script.steps().empty() ? "" : script.steps().back().bytes.substr(0, 100));
        server.otherwise(script);
        EXPECT_EQ(post("a=b"), -1);
        expectNoReply();
        EXPECT_EQ(getPath("/"), -1);
        expectNoReply();
        server.reply(200, "text/xml", "<after/>");
        EXPECT_EQ(post("a=b"), 200);
        EXPECT_EQ(text(), "<after/>");
    }

    void setSilence(std::chrono::milliseconds silence)
    {
        HttpLimits limits;
        limits.silence = silence;
        CZelHttpClient::SetLimits(limits);
    }

    void setReplyBytes(std::size_t bytes)
    {
        HttpLimits limits;
        limits.replyBytes = bytes;
        CZelHttpClient::SetLimits(limits);
    }
};

TEST_F(HttpFailure, NobodyListens)
{
    const CStringT nobody = wide("http://127.0.0.1:" + std::to_string(CaptureServer::closedPort()) + "/op.do");
    EXPECT_EQ(client.Request(nobody, HTTP_METHOD::POST, "a=b"_w, {}, HttpOption::kForm), -1);
    expectNoReply();
    EXPECT_EQ(get(nobody), -1);
}

// Whoever read the whole request may have acted on it.
TEST_F(HttpFailure, KeptConnectionThatEndsUnansweredIsNotAskedAgain)
{
    server.otherwise(200, "text/xml", "<kznapi/>");
    EXPECT_EQ(post("first"), 200);
    server.script(Script().close());
    EXPECT_EQ(post("second"), -1);
    expectNoReply();
    EXPECT_EQ(server.requests().size(), 2U);
    EXPECT_EQ(post("third"), 200);

    server.script(Script().close());
    EXPECT_EQ(getPath("/"), -1);
    EXPECT_EQ(server.requests().size(), 4U);
}

TEST_F(HttpFailure, NothingIsLeftOfTheReplyBefore)
{
    server.reply(200, "text/xml", "<before/>");
    EXPECT_EQ(post("a=b"), 200);
    EXPECT_EQ(client.Request("nowhere"_w, HTTP_METHOD::GET, CStringT(), {}, HttpOption::kProxy), -1);
    expectNoReply();
    std::string_view utf8 = "left over";
    client.ResponseUtf8(utf8);
    EXPECT_EQ(utf8, "");
}

TEST_F(HttpFailure, BytesBehindTheDeclaredLengthAreNotWaitedFor)
{
    server.script(Script().send("HTTP/1.1 200 OK\r\nContent-Length: 4\r\n\r\n<a/>\r\n").stall());
    const auto begin = std::chrono::steady_clock::now();
    EXPECT_EQ(post("a=b"), 200);
    EXPECT_EQ(text(), "<a/>");
    EXPECT_LT(std::chrono::steady_clock::now() - begin, 10s);
}

TEST_F(HttpFailure, AddressIsNone)
{
    for (const auto* address : {"",
                                " ",
                                "127.0.0.1",
                                "127.0.0.1/op.do",
                                "//127.0.0.1/",
                                "http:",
                                "http:/",
                                "http://",
                                "http:///op.do",
                                "http:127.0.0.1",
                                "http://?q",
                                "http://:80/",
                                "http://127.0.0.1:x/",
                                "http://127.0.0.1:0/",
                                "http://127.0.0.1:65536/",
                                "http://127.0.0.1:-1/",
                                "http://127.0.0.1 /",
                                "http://a b/",
                                "http://[::1",
                                "http://[x]/",
                                "http://a@127.0.0.1/",
                                "http://a:b@127.0.0.1/",
                                "http://127.0.0.1\\@b/",
                                "ftp://127.0.0.1/",
                                "file:///etc/passwd",
                                "ht tp://a/",
                                "://a/",
                                " http://127.0.0.1/",
                                "http//127.0.0.1/"}) {
        EXPECT_EQ(get(wide(address)), -1) << address;
        EXPECT_EQ(client.Request(wide(address), HTTP_METHOD::POST, "a=b"_w, {}, HttpOption::kForm), -1) << address;
        expectNoReply();
    }
}

TEST_F(HttpFailure, AddressNamesAUser)
{
    const std::string port = std::to_string(server.port());
    EXPECT_EQ(get(wide("http://user:word@127.0.0.1:" + port + "/")), -1);
    EXPECT_EQ(get(wide("HTTP://127.0.0.1:" + port + "/")), 404);
    EXPECT_EQ(server.requests().size(), 1U);
}

TEST_F(HttpFailure, ClosedWithoutAByte)
{
    expectBroken(Script().close());
    expectBroken(Script().pause(50ms).close());
}

TEST_F(HttpFailure, HeadCutOff)
{
    expectBroken(Script().send("H").close());
    expectBroken(Script().send("HTTP/1.1 200 OK").close());
    expectBroken(Script().send("HTTP/1.1 200 OK\r\nContent-Type: text/xml\r\nContent-Le").close());
}

TEST_F(HttpFailure, BodyShorterThanDeclared)
{
    expectBroken(Script().send("HTTP/1.1 200 OK\r\nContent-Length: 10\r\n\r\n").close());
    expectBroken(Script().send("HTTP/1.1 200 OK\r\nContent-Length: 10\r\n\r\n<kznapi/>").close());
    expectBroken(Script().send("HTTP/1.1 200 OK\r\nContent-Length: 10\r\n\r\n<kzn").pause(50ms).send("api/>").close());
}

TEST_F(HttpFailure, LengthIsNoNumber)
{
    expectBroken(Script().send("HTTP/1.1 200 OK\r\nContent-Length: ten\r\n\r\n<kznapi/>").close());
    expectBroken(Script().send("HTTP/1.1 200 OK\r\nContent-Length: -9\r\n\r\n<kznapi/>").close());
}

TEST_F(HttpFailure, NoHttpAtAll)
{
    expectBroken(Script().send("<kznapi><response><result>SUCCESS</result></response></kznapi>").close());
    expectBroken(Script().send(std::string(5000, '\0')).close());
}

TEST_F(HttpFailure, SilenceBeforeTheReply)
{
    setSilence(300ms);
    server.script(Script().stall());
    const auto begin = std::chrono::steady_clock::now();
    EXPECT_EQ(post("a=b"), -1);
    EXPECT_LT(std::chrono::steady_clock::now() - begin, 5s);
    expectNoReply();
}

TEST_F(HttpFailure, SilenceWithinTheReply)
{
    setSilence(300ms);
    server.script(Script().send("HTTP/1.1 200 OK\r\nContent-Length: 10\r\n\r\n<kzn").stall());
    EXPECT_EQ(post("a=b"), -1);
    expectNoReply();
    server.script(Script().send("HTTP/1.1 200 OK\r\nContent-Le").stall());
    EXPECT_EQ(post("a=b"), -1);
    expectNoReply();
}

TEST_F(HttpFailure, SilenceWhileTheBodyGoesOut)
{
    setSilence(300ms);
    server.stopReading();
    const std::string large(30'000'000, 'x');
    const std::array<std::string_view, 2> pieces = {"head", large};
    EXPECT_EQ(client.Request(server.url("/"), HTTP_METHOD::POST, pieces, {}, HttpOption::kUpload), -1);
    expectNoReply();
}

// The limit is on silence, not on the whole: what keeps coming may take its time.
TEST_F(HttpFailure, SlowReplyIsWhole)
{
    setSilence(600ms);
    Script slow;
    slow.send("HTTP/1.1 200 OK\r\nContent-Length: 10\r\n\r\n");
    for (const char c : std::string("<kznapi />")) slow.pause(200ms).send({c});
    server.script(slow);
    EXPECT_EQ(post("a=b"), 200);
    EXPECT_EQ(text(), "<kznapi />");
}

TEST_F(HttpFailure, ReplyBeyondTheLimit)
{
    setReplyBytes(1000);
    server.reply(200, "", std::string(1000, 'x'));
    EXPECT_EQ(post("a=b"), 200);
    EXPECT_EQ(client.GetResponse(), std::string(1000, 'x'));
    expectBroken(Script().send(replyText(200, "", std::string(1001, 'x'))));
    expectBroken(Script().send("HTTP/1.1 200 OK\r\nContent-Length: 99999999999999\r\n\r\n").stall());
    expectBroken(Script().send("HTTP/1.1 200 OK\r\n\r\n" + std::string(1001, 'x')).close());
    expectBroken(Script().send("HTTP/1.1 200 OK\r\nTransfer-Encoding: chunked\r\n\r\n3E9\r\n" + std::string(1001, 'x') +
                               "\r\n0\r\n\r\n"));
}

TEST_F(HttpFailure, ReplyUpToTheUsualLimit)
{
    constexpr std::size_t kLimit = 67'108'864;
    server.reply(200, "", std::string(kLimit, 'x'));
    EXPECT_EQ(post("a=b"), 200);
    EXPECT_EQ(client.GetResponse().size(), kLimit);
    server.script(Script().send("HTTP/1.1 200 OK\r\n\r\n" + std::string(kLimit + 1, 'x')).close());
    EXPECT_EQ(post("a=b"), -1);
    expectNoReply();
}

}  // namespace
}  // namespace kzn::test
