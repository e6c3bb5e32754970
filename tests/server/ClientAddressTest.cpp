// Whose bucket a request takes from: never an address that the client could have written itself.
#include "ClientAddress.h"

#include "RawHttp.h"
#include "ServerProcess.h"
#include "records/SubmissionFormat.h"

#include <gtest/gtest.h>
#include <thread>

namespace {

using namespace std::chrono_literals;
using scoreserver::ClientAddress;

const std::vector<std::string> Proxies = {"127.0.0.1", "10.0.0.9"};

struct Forwarded {
    const char* peer;
    const char* forwardedFor;
    const char* client;
};

class ClientAddressTest : public ::testing::TestWithParam<Forwarded> {};

TEST_P(ClientAddressTest, IsTakenFromTrustedProxiesOnly) {
    EXPECT_EQ(ClientAddress(GetParam().peer, GetParam().forwardedFor, Proxies), GetParam().client);
}

INSTANTIATE_TEST_SUITE_P(
    ClientAddress, ClientAddressTest,
    ::testing::Values(Forwarded{"192.0.2.7", "203.0.113.1", "192.0.2.7"}, // not a proxy
                      Forwarded{"127.0.0.1", "", "127.0.0.1"},
                      Forwarded{"127.0.0.1", "203.0.113.1", "203.0.113.1"},
                      // the client wrote the first address itself; the proxy added the last
                      Forwarded{"127.0.0.1", "198.51.100.1, 203.0.113.1", "203.0.113.1"},
                      Forwarded{"127.0.0.1", "198.51.100.1, 203.0.113.1 ,10.0.0.9",
                                "203.0.113.1"}, // through two proxies
                      Forwarded{"127.0.0.1", "203.0.113.1,not-an-address", "127.0.0.1"},
                      Forwarded{"127.0.0.1", "2001:DB8:0:0::1", "2001:db8::1"}));

class SubmissionRateTest : public ::testing::Test {
  protected:
    void TearDown() override {
        if (server_) {
            EXPECT_EQ(server_->Stop(), 0);
        }
    }
    void Start(std::vector<std::string> options) {
        server_ = std::make_unique<ServerProcess>(folder_.Path() / "scores.db", options);
    }
    // A well-formed score request, with a p never issued so that it stores nothing, sent for
    // `client`.
    int SendScore(const std::string& client) {
        std::string inf = EncodeSubmission(SubmissionText("Eve", 1, "NeverIssued", ""));
        return Get(server_->Port(),
                   std::string(SubmitPath) + "?" + std::string(ScoreQueryPrefix) + inf,
                   "X-Forwarded-For: " + client + "\r\n")
            .status;
    }
    // Sends scores for `client` until one is refused for the rate, at most `count`.
    bool SlowedWithin(int count, const std::string& client) {
        for (int i = 0; i < count; ++i)
            if (SendScore(client) == 429)
                return true;
        return false;
    }

    TempFolder folder_;
    std::unique_ptr<ServerProcess> server_;
};

TEST_F(SubmissionRateTest, SlowsOnlyTheFloodingClientAndOnlyForAMoment) {
    Start({"--trust-proxy", "127.0.0.1"});
    ASSERT_TRUE(SlowedWithin(50, "203.0.113.1"));
    EXPECT_EQ(SendScore("203.0.113.2"), 400);
    std::this_thread::sleep_for(1100ms);
    EXPECT_EQ(SendScore("203.0.113.1"), 400);
}

TEST_F(SubmissionRateTest, IgnoresForwardedAddressesFromAnUntrustedPeer) {
    Start({});
    bool slowed = false;
    for (int i = 0; i < 50 && !slowed; ++i)
        slowed = SendScore("203.0.113." + std::to_string(i)) == 429;
    EXPECT_TRUE(slowed);
}

TEST_F(SubmissionRateTest, NeverSlowsPagesFromOneAddress) {
    Start({});
    const std::string page = std::string(SubmitPath) + "?" + std::string(WorldPageQuery);
    int refused = 0;
    for (int i = 0; i < 300; ++i)
        refused += Get(server_->Port(), page).status != 200;
    EXPECT_EQ(refused, 0);
}

// Issuing p costs the server nothing, so no count of version requests, from one address or from
// many, makes it refuse the next one.
TEST_F(SubmissionRateTest, ManyVersionRequestsLockNobodyOut) {
    Start({"--trust-proxy", "127.0.0.1"});
    const std::string version = std::string(SubmitPath) + "?" + std::string(VersionQuery);
    int refused = 0;
    for (int i = 0; i < 1000; ++i)
        refused += Get(server_->Port(), version,
                       "X-Forwarded-For: 198.51.100." + std::to_string(i % 50) + "\r\n")
                       .status != 200;
    for (int i = 0; i < 300; ++i)
        refused += Get(server_->Port(), version, "X-Forwarded-For: 203.0.113.1\r\n").status != 200;
    refused += Get(server_->Port(), version, "X-Forwarded-For: 203.0.113.2\r\n").status != 200;
    refused += Get(server_->Port(), version).status != 200;
    EXPECT_EQ(refused, 0);
}

} // namespace
