// The web client over TLS against a server on loopback whose certificate the test makes for
// "localhost": trusted, the request goes through; not trusted, nothing is sent.
#include "net/HttpClient.h"

#include "net/LoopbackHttpServer.h"
#include "net/PollUntil.h"
#include "support/TempFolder.h"

#include <openssl/evp.h>
#include <openssl/pem.h>
#include <openssl/x509.h>
#include <openssl/x509v3.h>

#include <gtest/gtest.h>
#include <boost/asio/ssl.hpp>
#include <boost/beast/http.hpp>

#include <fstream>
#include <memory>
#include <string>

namespace net::testing {
namespace {

namespace asio = boost::asio;
namespace http = boost::beast::http;

// The certificate does double duty: the server presents it, and the trusting client reads the same
// text from a file as its trust anchor.
struct Credentials {
  std::string certificate;  // PEM
  std::string key;          // PEM
};

// The memory still belongs to the BIO, so the text is copied out before the BIO is freed. The size
// is passed because the data need not end in a zero byte.
std::string BioText(BIO* bio) {
  char* data = nullptr;
  const long size = BIO_get_mem_data(bio, &data);  // NOLINT(google-runtime-int): OpenSSL's type
  return {data, static_cast<std::size_t>(size)};
}

// A self-signed certificate for "localhost", valid for a day.
Credentials MakeLocalhostCertificate() {
  std::unique_ptr<EVP_PKEY, decltype(&EVP_PKEY_free)> key(
      EVP_PKEY_Q_keygen(nullptr, nullptr, "EC", "P-256"), EVP_PKEY_free);
  std::unique_ptr<X509, decltype(&X509_free)> certificate(X509_new(), X509_free);
  // X.509 counts versions from zero, so 2 means version 3, the one that allows extensions such as
  // the alternative name below.
  X509_set_version(certificate.get(), 2);
  ASN1_INTEGER_set(X509_get_serialNumber(certificate.get()), 1);
  // Offsets are seconds from now: starting 60 back tolerates a small clock difference, and 86400
  // ahead is 24 hours.
  X509_gmtime_adj(X509_getm_notBefore(certificate.get()), -60);
  X509_gmtime_adj(X509_getm_notAfter(certificate.get()), 86400);
  X509_set_pubkey(certificate.get(), key.get());
  // This pointer belongs to the certificate and must not be freed here. Setting the same name as
  // issuer below is what makes the certificate self-issued.
  X509_NAME* name = X509_get_subject_name(certificate.get());
  X509_NAME_add_entry_by_txt(name, "CN", MBSTRING_ASC,
                             reinterpret_cast<const unsigned char*>("localhost"), -1, -1, 0);
  X509_set_issuer_name(certificate.get(), name);
  X509V3_CTX context;
  X509V3_set_ctx_nodb(&context);
  X509V3_set_ctx(&context, certificate.get(), certificate.get(), nullptr, nullptr, 0);
  X509_EXTENSION* names =
      X509V3_EXT_conf_nid(nullptr, &context, NID_subject_alt_name, "DNS:localhost");
  // The certificate takes its own copy, so the extension made here still has to be freed.
  X509_add_ext(certificate.get(), names, -1);
  X509_EXTENSION_free(names);
  // Signing comes last because the signature covers the fields set above; a later change to them
  // would invalidate it.
  X509_sign(certificate.get(), key.get(), EVP_sha256());

  std::unique_ptr<BIO, decltype(&BIO_free)> certificateText(BIO_new(BIO_s_mem()), BIO_free);
  std::unique_ptr<BIO, decltype(&BIO_free)> keyText(BIO_new(BIO_s_mem()), BIO_free);
  PEM_write_bio_X509(certificateText.get(), certificate.get());
  // With no cipher given the key is written unencrypted, so the server can load it without a
  // passphrase.
  PEM_write_bio_PrivateKey(keyText.get(), key.get(), nullptr, nullptr, 0, nullptr, nullptr);
  return {BioText(certificateText.get()), BioText(keyText.get())};
}

// Answers each request over TLS with 200 and "secret ok"; serves at most a few connections.
class TlsServer {
 public:
  // The certificate and its matching key go into the context before the server is created, so the
  // first handshake already finds both.
  explicit TlsServer(const Credentials& credentials) : tls_(asio::ssl::context::tls_server) {
    tls_.use_certificate_chain(asio::buffer(credentials.certificate));
    tls_.use_private_key(asio::buffer(credentials.key), asio::ssl::context::pem);
    server_ = std::make_unique<LoopbackHttpServer>(
        kMaxConnections,
        [](const LoopbackHttpServer::Request&) {
          LoopbackHttpServer::Response response{http::status::ok, 11};
          response.set(http::field::content_type, "text/plain");
          response.body() = "secret ok";
          return response;
        },
        &tls_);
  }

  std::uint16_t Port() const { return server_->Port(); }

 private:
  static constexpr int kMaxConnections = 4;

  // Declared before server_ because the server is given its address: members are destroyed in
  // reverse, so the context outlasts the server.
  asio::ssl::context tls_;
  std::unique_ptr<LoopbackHttpServer> server_;  // started once the context holds the key
};

engine::HttpResponse Exchange(HttpClient& client, const std::string& address) {
  engine::HttpResponse answer;
  bool answered = false;
  // The callback writes to this function's locals, and it is the polling below that makes it run.
  client.Send({"GET", address, "tok", "", ""}, [&](engine::HttpResponse response) {
    answer = std::move(response);
    answered = true;
  });
  EXPECT_TRUE(PollUntil([&client] { client.Poll(); }, [&answered] { return answered; }));
  return answer;
}

TEST(HttpsClientTest, ATrustedCertificateForTheNameCarriesTheRequestAndAnyOtherIsRefused) {
  const Credentials credentials = MakeLocalhostCertificate();
  platform::testing::TempFolder folder;
  const std::string trusted = (folder.Path() / "trusted.pem").string();
  // The temporary stream closes at the end of this statement, so the file is complete before a
  // client is pointed at it.
  std::ofstream(trusted) << credentials.certificate;
  TlsServer server(credentials);
  const std::string address = "https://localhost:" + std::to_string(server.Port()) + "/me";

  HttpClient::Options trusting;
  trusting.trustedCertificates = trusted;
  HttpClient client(trusting);
  const engine::HttpResponse answer = Exchange(client, address);
  ASSERT_TRUE(answer.Answered()) << answer.error;
  EXPECT_EQ(answer.status, 200);
  EXPECT_EQ(answer.body, "secret ok");

  // Default options do not name the test's certificate, so the same server that was just accepted
  // now fails verification.
  HttpClient stranger;
  const engine::HttpResponse refused = Exchange(stranger, address);
  EXPECT_FALSE(refused.Answered()) << "a certificate nobody vouches for is refused";
  EXPECT_NE(refused.error.find("could not secure"), std::string::npos) << refused.error;

  // This goes through the trusting client, so trust is not what fails here; only the host name
  // differs.
  const engine::HttpResponse wrongName =
      Exchange(client, "https://127.0.0.1:" + std::to_string(server.Port()) + "/me");
  EXPECT_FALSE(wrongName.Answered()) << "the certificate names localhost, not the address";
}

}  // namespace
}  // namespace net::testing
