// The game server on a TLS port on loopback, with a certificate made for the test: a phone
// trusting it enters a room over wss://, the social network's paths answer over the same TLS
// port, and a phone that cannot verify the server's certificate is refused before it sends
// a word.
#include <gtest/gtest.h>

#include <boost/asio/ip/tcp.hpp>
#include <boost/asio/ssl.hpp>
#include <boost/beast/core.hpp>
#include <boost/beast/http.hpp>
#include <boost/beast/ssl.hpp>
#include <memory>
#include <string>

#include "accounts/SqliteAccountDatabase.h"
#include "server/EmbeddedRoomDirectory.h"
#include "server/GameServer.h"
#include "server/TestPhone.h"
#include "server/ThrowawayCertificate.h"
#include "support/TempFolder.h"

namespace server {
namespace {

using testing::PollPhones;
using testing::TestPhone;

// Each test gets its own folder, certificate and running server. Members are destroyed in reverse
// order of declaration, so the server goes first, then the directory it was given by reference,
// and last the folder holding the database and the certificate files.
class GameServerTlsTest : public ::testing::Test {
 protected:
  void SetUp() override {
    served_ = testing::MakeThrowawayCertificate(folder_.Path(), "served", "127.0.0.1");
    ASSERT_FALSE(served_.certificate.empty());
    // The social service is what answers paths such as /accounts. Its clock stands still at a
    // fixed second, so nothing it stamps depends on the day the test runs.
    auto service = std::make_unique<SocialService>(
        std::make_unique<accounts::AccountStore>(
            std::make_unique<accounts::SqliteAccountDatabase>(folder_.Path() / "a.sqlite")),
        SocialService::Options{}, [] { return std::int64_t{1'700'000'000}; });
    GameServer::Options options;
    options.network.tls = {served_.certificate.string(), served_.key.string()};
    options.room.timeScale = 40;
    server_ = std::make_unique<GameServer>(options, directory_, std::move(service));
    // Start() returns a failure text or nothing, so false means the server is up. Url() asks for
    // the port only after this.
    ASSERT_FALSE(server_->Start());
  }

  // The port is read at every call, so a test that replaces server_ dials the new one without
  // further changes.
  std::string Url() const {
    return "wss://127.0.0.1:" + std::to_string(server_->Port()) + "/?level=2";
  }

  // A phone trusting `authority`'s certificate, having sent its join record.
  std::unique_ptr<TestPhone> Dial(const std::filesystem::path& authority) const {
    // Nothing is waited for here: the caller polls the phone until it has entered or been refused.
    auto phone = std::make_unique<TestPhone>(
        Url(), net::WebSocketLink::Options{.trustedCertificates = authority.string()});
    phone->Join("Ann", 5000);
    return phone;
  }

  // A refused phone hears why and never opens; the server holds no room for it.
  void ExpectRefused(TestPhone& phone) const {
    // A failed ASSERT leaves only this helper, not the calling test, which is why callers make it
    // their last step.
    ASSERT_TRUE(PollPhones({&phone}, [&] { return !phone.Lost().empty(); }));
    // Both texts are required: the first places the failure in securing the connection, the second
    // is OpenSSL's own reason. A port that merely refused the connection would not satisfy them.
    EXPECT_NE(phone.Lost().find("could not secure the connection"), std::string::npos)
        << phone.Lost();
    EXPECT_NE(phone.Lost().find("certificate verify failed"), std::string::npos) << phone.Lost();
    EXPECT_FALSE(phone.Opened());
    EXPECT_TRUE(phone.Messages().empty());
    EXPECT_EQ(server_->RoomCount(), 0U);
  }

  platform::testing::TempFolder folder_;
  testing::CertificateFiles served_;
  EmbeddedRoomDirectory directory_;
  std::unique_ptr<GameServer> server_;
};

TEST_F(GameServerTlsTest, APhoneTrustingTheCertificateEntersARoomOverWss) {
  auto phone = Dial(served_.certificate);
  ASSERT_TRUE(PollPhones({phone.get()}, [&] { return phone->FindHaving("All_Players"); }))
      << phone->Lost();
  EXPECT_TRUE(phone->Opened());
  // Find() gives null when no such record came, so this must hold before the next line reads
  // through the pointer.
  ASSERT_NE(phone->Find("RoomEntry"), nullptr);
  EXPECT_EQ(phone->Find("RoomEntry")->at("ResumeToken").get<std::string>().size(), 64U);
  EXPECT_EQ(server_->RoomCount(), 1U);
}

TEST_F(GameServerTlsTest, TheSocialPathsAnswerOverTheSameTlsPort) {
  namespace asio = boost::asio;
  namespace beast = boost::beast;
  namespace http = beast::http;
  asio::io_context io;
  asio::ssl::context trust(asio::ssl::context::tls_client);
  // The server's own certificate serves as the only trust root, so the system's certificate store
  // plays no part.
  trust.load_verify_file(served_.certificate.string());
  // Without verify_peer an OpenSSL client completes the handshake whatever certificate it is
  // shown.
  trust.set_verify_mode(asio::ssl::verify_peer);
  beast::ssl_stream<beast::tcp_stream> stream(io, trust);
  X509_VERIFY_PARAM_set1_ip_asc(SSL_get0_param(stream.native_handle()), "127.0.0.1");
  beast::get_lowest_layer(stream).expires_after(std::chrono::seconds(20));
  beast::get_lowest_layer(stream).connect(
      asio::ip::tcp::endpoint(asio::ip::make_address("127.0.0.1"), server_->Port()));
  stream.handshake(asio::ssl::stream_base::client);

  http::request<http::string_body> request(http::verb::post, "/accounts", 11);
  request.set(http::field::host, "127.0.0.1");
  request.set(http::field::content_type, "application/json");
  request.body() = R"({"name":"Ann","password":"Ann password"})";
  // Sets Content-Length from the body, so it has to follow the assignment of the body.
  request.prepare_payload();
  http::write(stream, request);
  beast::flat_buffer buffer;
  http::response<http::string_body> response;
  http::read(stream, buffer, response);
  EXPECT_EQ(response.result_int(), 201U) << response.body();
  EXPECT_NE(response.body().find(R"("name":"Ann")"), std::string::npos) << response.body();
}

TEST_F(GameServerTlsTest, APhoneTrustingAnotherCertificateIsRefused) {
  // The second certificate names the same address as the served one, so trust is the only thing
  // left to fail.
  const auto other = testing::MakeThrowawayCertificate(folder_.Path(), "other", "127.0.0.1");
  ASSERT_FALSE(other.certificate.empty());
  auto phone = Dial(other.certificate);
  ExpectRefused(*phone);
}

TEST_F(GameServerTlsTest, ACertificateForAnotherAddressIsRefused) {
  // Trusted, but naming 127.0.0.2 while the phone dialled 127.0.0.1.
  const auto elsewhere =
      testing::MakeThrowawayCertificate(folder_.Path(), "elsewhere", "127.0.0.2");
  ASSERT_FALSE(elsewhere.certificate.empty());
  // The fixture's server is destroyed before its successor is built on the same directory_, so the
  // two never share it.
  server_.reset();
  GameServer::Options options;
  options.network.tls = {elsewhere.certificate.string(), elsewhere.key.string()};
  // No social service is passed, since this test only tries to enter a room.
  server_ = std::make_unique<GameServer>(options, directory_);
  ASSERT_FALSE(server_->Start());
  auto phone = Dial(elsewhere.certificate);
  ExpectRefused(*phone);
}

TEST_F(GameServerTlsTest, AKeyThatIsNotTheCertificatesIsRefusedAtStart) {
  const auto other = testing::MakeThrowawayCertificate(folder_.Path(), "other", "127.0.0.1");
  GameServer::Options options;
  // Both files are valid by themselves, but the key belongs to the other certificate, so only the
  // pairing can be refused.
  options.network.tls = {served_.certificate.string(), other.key.string()};
  GameServer mismatched(options, directory_);
  // The mismatch shows at Start() as a returned text rather than at a phone's first handshake. The
  // fixture's own server keeps running beside this one.
  const auto failure = mismatched.Start();
  ASSERT_TRUE(failure.has_value());
  EXPECT_NE(failure->find("cannot use the key"), std::string::npos) << *failure;
}

}  // namespace
}  // namespace server
