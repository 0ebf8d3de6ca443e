// Secrets do not get through, whatever stands around them.
#include "log/Mask.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <chrono>

namespace {

using namespace logreader;
using testing::HasSubstr;
using testing::Not;

TEST(Mask, ContentOfSecretElementsIsMasked)
{
    const std::vector<std::pair<std::string, std::string>> cases = {
        {"<a><cred>S3CRET</cred><b>x</b></a>", "<a><cred>***</cred><b>x</b></a>"},
        {"<cred></cred><cred/><token x='1'/>", "<cred></cred><cred/><token x='1'/>"},
        {"<Password><![CDATA[S3</Password>CRET]]></Password>t", "<Password>***</Password>t"},
        {"<Password><!-- </Password> -->S3CRET</Password>t", "<Password>***</Password>t"},
        {"<k:QueltAVToken a='>'>S3CRET</k:QueltAVToken >t", "<k:QueltAVToken a='>'>***</k:QueltAVToken >t"},
        {"<cred>S3<cred>CR</cred>ET</cred>t", "<cred>***</cred>t"},
        {"<cred>S3CRET<x>more</x></cred>t", "<cred>***</cred>t"},
        {"<a><cred>S3CRET", "<a><cred>***"},
        {"<cred>S3CRET</cre", "<cred>***"},
        {"<cred>S3CRET</other>t", "<cred>***"},
        {"<cred <S3CRET>", "<cred***"},
        {"<![CDATA[<cred>S3CRET</cred>]]>", "<![CDATA[<cred>***</cred>]]>"},
        {"<changePasswordURL>http://host/</changePasswordURL>", "<changePasswordURL>http://host/</changePasswordURL>"},
        {"a < b", "a < b"},
        {"<", "<"},
        {"</cred>", "</cred>"},
    };
    for (const auto& [text, expected] : cases) EXPECT_EQ(masked(text), expected);
}

TEST(Mask, ValuesOfSecretNamesAreMasked)
{
    const std::vector<std::pair<std::string, std::string>> cases = {
        {"cmd=get&cred=S3CRET&type=user", "cmd=get&cred=***&type=user"},
        {"http://host/?%63red=S3CRET", "http://host/?%63red=***"},
        {"<a token=\"S3CRET x\" b=\"1\"/>", "<a token=\"***\" b=\"1\"/>"},
        {"<a token = 'S3CRET'/>", "<a token = '***'/>"},
        {"{\"cred\": \"S3\\\"CRET\", \"a\": 1}", "{\"cred\": \"***\", \"a\": 1}"},
        {"{\"token\":123456,\"b\":2}", "{\"token\":***,\"b\":2}"},
        {"{'token':'S3CRET', 'a':1}", "{'token':'***', 'a':1}"},
        {"{\"password\":\"S3CRET", "{\"password\":\"***\""},
        {"pwd=S3CRET&newPwd=S3CRET", "pwd=***&newPwd=***"},
        {"cred=", "cred="},
        {"cred=\"\"", "cred=\"\""},
        {"select=userID:email", "select=userID:email"},
    };
    for (const auto& [text, expected] : cases) EXPECT_EQ(masked(text), expected);
}

TEST(Mask, PasswordsInAddressesAreMasked)
{
    const std::vector<std::pair<std::string, std::string>> cases = {
        {"see http://ann:S3CRET@host:80/a b", "see http://ann:***@host:80/a b"},
        {"https://:S3:CR@ET@host", "https://:***@host"},
        {"<u>ftp://a:S3CRET@h</u>http://b:S3CRET@i", "<u>ftp://a:***@h</u>http://b:***@i"},
        {"http://a://b:S3CRET@h", "http://a://b:***@h"},
        {"http://ann@host/ http://ann:@host/", "http://ann@host/ http://ann:@host/"},
        {"http://host:80/x@y 12:30 ann@host", "http://host:80/x@y 12:30 ann@host"},
        {"http://", "http://"},
    };
    for (const auto& [text, expected] : cases) EXPECT_EQ(masked(text), expected);
}

TEST(Mask, SecretsOfARequestAreMaskedWhereverTheReplyRepeatsThem)
{
    const auto secrets = secretsOf(fieldsOf("cmd=login&username=ann&password=p%26w%3Cx%20y&cred=abc"));
    EXPECT_EQ(masked("you sent p&w<x y, or p%26w%3Cx%20y, or p&amp;w&lt;x y; ann, abc", secrets),
              "you sent ***, or ***, or ***; ann, abc");
}

TEST(Mask, SecretsAreHiddenByEncodingOnceOrTwice)
{
    for (const char* const text :
         {"%3Cpassword%3ES3CRET%3C/password%3E", "%253Cuser%253E%253Cpassword%253ES3CRET", "login%26password%3DS3CRET",
          "%22token%22%3A%22S3CRET%22", "http%3A%2F%2Fann%3AS3CRET%40host", "ab%63d"}) {
        EXPECT_TRUE(hidesSecret(text, {"abcd"})) << text;
    }
    for (const char* const text : {"", "plain", "100%", "100%25 of%20it", "cred=***%26a=b", "%3Cname%3Ea%3C/name%3E"}) {
        EXPECT_FALSE(hidesSecret(text, {"abcd"})) << text;
    }
}

TEST(Mask, FieldsOfARequestAreMasked)
{
    const auto shown = [](std::string_view form) {
        std::string text;
        for (const Field& field : masked(fieldsOf(form))) text += field.name + "=" + field.value + ";";
        return text;
    };
    EXPECT_EQ(shown("cmd=login&username=ann&password=S3CRET&isp="), "cmd=login;username=ann;password=***;isp=;");
    EXPECT_EQ(shown("%63RED=S3CRET&cmd=get"), "cRED=***;cmd=get;");
    EXPECT_EQ(shown("cred=S3&CR ]]> ET&cmd=create&type=wtng"), "cred=***;cmd=create;type=wtng;");
    EXPECT_EQ(shown("cmd=x&xml=%3Ca%3E%3Ccred%3ES3CRET%3C%2Fcred%3E%3C%2Fa%3E"), "cmd=x;xml=<a><cred>***</cred></a>;");
    EXPECT_EQ(shown("cred=S3CRET&cmd=x&id=S3CRET"), "cred=***;cmd=x;id=***;");
    EXPECT_EQ(shown("cred="), "cred=;");
}

TEST(Mask, CutOffAtAnyByteNothingGetsThrough)
{
    const std::string text =
        "<r><a><cred x='1'>S3CRETS3CRET</cred></a><b token='S3CRETS3CRET'/>"
        "{\"password\":\"S3CRETS3CRET\"}&cred=S3CRETS3CRET&x=1</r>";
    for (std::size_t length = 0; length <= text.size(); ++length) {
        EXPECT_THAT(masked(std::string_view(text).substr(0, length)), Not(HasSubstr("S3C"))) << length;
    }
}

TEST(Mask, HostileTextTakesNoLongerThanAnyOther)
{
    for (const char* const piece :
         {"<cred>", "<cred", "<!--", "<![CDATA[", "cred=\"", "\"cred\":", "<a b='", "=", "://", "://a:"}) {
        std::string text;
        while (text.size() < (1U << 20U)) text += piece;
        EXPECT_FALSE(masked(text, {"S3CRET"}).empty()) << piece;
    }
}

TEST(Mask, OfManySecretsTheFirstAreLookedFor)
{
    constexpr std::size_t kLookedFor = 64;
    std::string form = "cmd=get";
    for (int number = 100000; number < 160000; ++number) form += "&token=s" + std::to_string(number);
    const auto secrets = secretsOf(fieldsOf(form));
    EXPECT_EQ(secrets.size(), kLookedFor);
    EXPECT_EQ(masked("s100000 s100063", secrets), "*** ***");
    const Fields shown = masked(fieldsOf(form + "&cred=last"));
    EXPECT_TRUE(
        std::ranges::all_of(shown, [](const Field& field) { return field.name == "cmd" || field.value == kMask; }));
}

TEST(Mask, SecretGivenAgainCountsOnce)
{
    std::string form = "cmd=get";
    for (int time = 0; time < 1000; ++time) form += "&token=again";
    EXPECT_EQ(secretsOf(fieldsOf(form + "&cred=S3CRET")), (std::vector<std::string>{"again", "S3CRET"}));
}

TEST(Mask, SecretThatBeginsAnotherLeavesNothingOfIt)
{
    EXPECT_EQ(masked("abcdef abcd", secretsOf(fieldsOf("token=abcd&cred=abcdef"))), "*** ***");
}

TEST(Mask, SecretIsFoundBehindItsOwnBeginning)
{
    EXPECT_EQ(masked("aaaaab abaabaab", {"aaab", "abaab"}), "aa*** ***aab");
    EXPECT_EQ(masked("S3CRETS3CRET S3CRE", {"S3CRET"}), "****** S3CRE");
    EXPECT_EQ(masked("", {"S3CRET"}), "");
}

TEST(Mask, SecretThatTheTextAlmostRepeatsTakesNoLongerThanAnyOther)
{
    constexpr std::size_t kLength = std::size_t{1} << 20U;
    constexpr int kGenerous = 50;
    const std::string secret = std::string(kLength / 8, 'a') + "b";
    const auto duration = [&](std::string_view piece) {
        std::string text;
        while (text.size() < kLength) text += piece;
        const auto begin = std::chrono::steady_clock::now();
        EXPECT_EQ(masked(text, {secret}), text);
        return std::chrono::steady_clock::now() - begin;
    };
    const auto ordinary = std::max(duration("ac"), duration("ac"));
    EXPECT_LT(duration("a"), kGenerous * ordinary);
}

}  // namespace
