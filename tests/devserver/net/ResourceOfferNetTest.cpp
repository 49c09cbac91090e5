// The resource update the local server offers in its login replies, over
// loopback: a client without the current list is offered it (its URL at the
// address the login came to), the list and its files are served, a client with
// the list is told its resources are current, and the application verdict is
// the scenario's.
#include "FzClient/http/MD5.h"
#include "FzClient/update/ResConfig.h"
#include "tools/devserver/lib/ResourceOffer.h"

#include "tests/support/ScenarioActsNet.h"

#include <gtest/gtest.h>
#include <httplib.h>
#include <tinyxml.h>

#include <string>
#include <vector>

using namespace devserver;

namespace {

std::string world(const char* verdict) {
    return std::string(R"(<Scenario>
  <Accounts><User name="demo" pwd="pw" uid="20001"/></Accounts>
  <Resources path="/update" )") + verdict + R"(>
    <File client="/res/update/notice.txt" url="notice.txt">牧场公告</File>
    <File client="/res/update/banner.txt" url="art/banner.txt">banner bytes</File>
  </Resources>
</Scenario>)";
}

class ResourceOfferNet : public tillora::test::ScenarioActsNet {
protected:
    // The Up element of a login with the list digest k ("" sends none); null
    // without one.
    const TiXmlElement* up(const std::string& k) {
        Keys keys = {{"Pwd", "pw"}, {"Usr", "demo"}};
        if (!k.empty()) keys["K"] = k;
        return child(ask(1001, keys), "Up");
    }
    std::string get(const std::string& url, int* status = nullptr) {
        const std::string prefix = server.url("");
        EXPECT_EQ(url.compare(0, prefix.size(), prefix), 0) << url;
        httplib::Client client("127.0.0.1", server.port());
        const auto res = client.Get(url.substr(prefix.size()).c_str());
        if (status) *status = res ? res->status : 0;
        return res ? res->body : "";
    }
    static std::string attr(const TiXmlElement* e, const char* name) {
        const char* v = e ? e->Attribute(name) : nullptr;
        return v ? v : "";
    }
};

TEST_F(ResourceOfferNet, ANewClientIsOfferedTheListThenItsFilesAndWithTheListIsCurrent) {
    play(world(R"(version="10000" source="20040")"));
    const auto offered = up("");
    ASSERT_NE(offered, nullptr);
    EXPECT_EQ(attr(offered, "Version"), "10000");
    EXPECT_EQ(attr(offered, "Source"), "20040");
    EXPECT_EQ(attr(offered, "Url"), server.url("/update/config.dat"));
    EXPECT_EQ(attr(offered, "BaseUrl"), server.url("/update/"));
    // Another digest than the list's is outdated too.
    EXPECT_EQ(attr(up("0123456789abcdef0123456789abcdef"), "Source"), "20040");

    const std::string list = get(attr(offered, "Url"));
    std::string listedBase;
    std::vector<GEngine::tag_res_data> entries;
    ASSERT_TRUE(GEngine::ResConfig::parse(list, listedBase, entries));
    ASSERT_EQ(entries.size(), 2u);
    const std::string base = attr(offered, "BaseUrl");
    const std::string expected[] = {"牧场公告", "banner bytes"};
    for (size_t i = 0; i < entries.size(); ++i) {
        SCOPED_TRACE(entries[i].strPath);
        int status = 0;
        const std::string bytes = get(base + entries[i].strUrl, &status);
        EXPECT_EQ(status, 200);
        EXPECT_EQ(bytes, expected[i]);
        EXPECT_EQ(entries[i].uSize, bytes.size());
        EXPECT_EQ(entries[i].strMd5, GEngine::ResConfig::bytesDigest(bytes));
    }
    EXPECT_EQ(entries[0].strPath, "/res/update/notice.txt");

    // With that list the resources are current: no list URL, the base URL stays
    // for the files the client finds damaged.
    const auto current = up(GEngine::MD5::hexOf(list));
    ASSERT_NE(current, nullptr);
    EXPECT_EQ(attr(current, "Source"), "10000");
    EXPECT_EQ(attr(current, "Url"), "");
    EXPECT_EQ(attr(current, "BaseUrl"), base);
}

TEST_F(ResourceOfferNet, TheApplicationVerdictAndTheRequiredUpdateAreTheScenarios) {
    play(world(R"(version="20010" source="20030")"));
    const auto offered = up("");
    EXPECT_EQ(attr(offered, "Version"), "20010");
    EXPECT_EQ(attr(offered, "Source"), "20030");
}

TEST_F(ResourceOfferNet, AFileThatFailsAnswersItsFirstRequestsWith500ThenComesWhole) {
    std::string xml = world(R"(version="10000" source="20040")");
    const std::string plain = R"(url="art/banner.txt">)";
    xml.replace(xml.find(plain), plain.size(), R"(url="art/banner.txt" fails="2">)");
    play(xml);
    const std::string base = attr(up(""), "BaseUrl");
    const struct {
        const char* file;
        int status;
        const char* bytes;
    } asked[] = {{"art/banner.txt", 500, nullptr}, {"notice.txt", 200, "牧场公告"}, {"art/banner.txt", 500, nullptr},
                 {"art/banner.txt", 200, "banner bytes"}, {"art/banner.txt", 200, "banner bytes"}};
    for (const auto& a : asked) {
        int status = 0;
        const std::string bytes = get(base + a.file, &status);
        EXPECT_EQ(status, a.status) << a.file;
        if (a.bytes) { EXPECT_EQ(bytes, a.bytes) << a.file; }
    }
}

// The list names a fixed base, so a client that updated on one run is current
// on the next, whatever port that one listens on.
TEST(ResourceOffer, TheListIsTheSameWhateverThePortAndRefusesSectionsTheClientCannotUse) {
    TiXmlDocument a, b;
    a.Parse(R"(<Resources path="/u/"><File client="/res/a.txt" url="a.txt">x</File></Resources>)");
    ResourceOffer first, second;
    ASSERT_TRUE(first.load(*a.RootElement()));
    ASSERT_TRUE(second.load(*a.RootElement()));
    EXPECT_EQ(first.list(), second.list());
    EXPECT_EQ(first.offer().listMd5, GEngine::MD5::hexOf(first.list()));
    EXPECT_EQ(first.offer().version, 10000);
    EXPECT_EQ(first.offer().outdatedSource, 20040);

    for (const char* bad : {R"(<Resources><File client="/res/a" url="a">x</File></Resources>)",
                            R"(<Resources path="/u/"><File url="a">x</File></Resources>)",
                            R"(<Resources path="/u/"><File client="/res/a">x</File></Resources>)",
                            R"(<Resources path="/u/"><File client="/res/a" url="config.dat">x</File></Resources>)",
                            R"(<Resources path="/u/"><File client="/res/a" url="a" fails="once">x</File></Resources>)",
                            R"(<Resources path="/u/"><File client="/res/a" url="a" fails="-1">x</File></Resources>)"}) {
        b.Clear();
        b.Parse(bad);
        std::string why;
        ResourceOffer offer;
        EXPECT_FALSE(offer.load(*b.RootElement(), &why)) << bad;
        EXPECT_FALSE(why.empty());
    }
}

} // namespace
