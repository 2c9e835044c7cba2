/*
 * Makes a short-lived certificate with the openssl command, serves it from a background thread
 * through mbedTLS, and fetches a fixed answer over a loopback connection with SocketHttpTransport.
 * The same certificate is offered twice: once to a transport that was given it as its trust file,
 * which must return the body, and once to a transport built without arguments, which must fail in
 * the handshake. The certificate files have to exist before a server or the trusting transport is
 * built, and the server's destructor joins its thread before it frees the contexts that thread
 * uses.
 */
#include <gtest/gtest.h>
#include <mbedtls/ctr_drbg.h>
#include <mbedtls/entropy.h>
#include <mbedtls/net_sockets.h>
#include <mbedtls/pk.h>
#include <mbedtls/ssl.h>
#include <mbedtls/x509_crt.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <csignal>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <thread>

#include "engine/LoopbackListener.h"
#include "engine/net/SocketHttpTransport.h"

namespace {

namespace fs = std::filesystem;

// A self-signed certificate for "localhost", made for this test only.
class TestCertificate {
 public:
  TestCertificate() {
    // The process id keeps test runs at the same time apart. Two of these objects in one process
    // would share the directory, and the first to be destroyed would take the other's files with
    // it.
    dir_ = fs::temp_directory_path() / ("zv-tls-" + std::to_string(::getpid()));
    fs::create_directories(dir_);
    const std::string command = "openssl req -x509 -newkey ec -pkeyopt ec_paramgen_curve:prime256v1 -nodes -days 1 "
                                "-subj /CN=localhost -addext subjectAltName=DNS:localhost -keyout '" +
                                key().string() + "' -out '" + cert().string() + "' >/dev/null 2>&1";
    made_ = std::system(command.c_str()) == 0;
  }
  ~TestCertificate() { fs::remove_all(dir_); }
  bool made() const { return made_; }
  fs::path cert() const { return dir_ / "cert.pem"; }
  fs::path key() const { return dir_ / "key.pem"; }

 private:
  fs::path dir_;
  bool made_ = false;
};

// Serves one TLS connection on an ephemeral loopback port with the given answer.
class TlsServer {
 public:
  // The certificate files are read here and not again later. The thread starts last because
  // serve() uses listener_ and ssl_ at once.
  TlsServer(const TestCertificate& certificate, std::string answer) : answer_(std::move(answer)) {
    mbedtls_ssl_init(&ssl_);
    mbedtls_ssl_config_init(&conf_);
    mbedtls_x509_crt_init(&cert_);
    mbedtls_pk_init(&key_);
    mbedtls_entropy_init(&entropy_);
    mbedtls_ctr_drbg_init(&drbg_);
    mbedtls_ctr_drbg_seed(&drbg_, mbedtls_entropy_func, &entropy_, nullptr, 0);
    mbedtls_x509_crt_parse_file(&cert_, certificate.cert().c_str());
    mbedtls_pk_parse_keyfile(&key_, certificate.key().c_str(), nullptr);
    mbedtls_ssl_config_defaults(&conf_, MBEDTLS_SSL_IS_SERVER, MBEDTLS_SSL_TRANSPORT_STREAM,
                                MBEDTLS_SSL_PRESET_DEFAULT);
    mbedtls_ssl_conf_rng(&conf_, mbedtls_ctr_drbg_random, &drbg_);
    mbedtls_ssl_conf_own_cert(&conf_, &cert_, &key_);
    mbedtls_ssl_setup(&ssl_, &conf_);

    listener_ = nettest::listenOnLoopback(port_);
    thread_ = std::thread([this] { serve(); });
  }
  // Shutting the listener down wakes an accept() that still waits because no client came, so
  // join() can return. The contexts are freed only after that, since serve() works on them until
  // it ends.
  ~TlsServer() {
    ::shutdown(listener_, SHUT_RDWR);
    thread_.join();
    ::close(listener_);
    mbedtls_ssl_free(&ssl_);
    mbedtls_ssl_config_free(&conf_);
    mbedtls_x509_crt_free(&cert_);
    mbedtls_pk_free(&key_);
    mbedtls_ctr_drbg_free(&drbg_);
    mbedtls_entropy_free(&entropy_);
  }
  std::string url() const { return "https://localhost:" + std::to_string(port_) + "/version.txt"; }

 private:
  void serve() {
    mbedtls_net_context client;
    mbedtls_net_init(&client);
    client.fd = ::accept(listener_, nullptr, nullptr);
    if (client.fd < 0) return;
    // A client that gives up must not leave the server waiting for ever.
    timeval limit{5, 0};
    ::setsockopt(client.fd, SOL_SOCKET, SO_RCVTIMEO, &limit, sizeof limit);
    mbedtls_ssl_set_bio(&ssl_, &client, mbedtls_net_send, mbedtls_net_recv, nullptr);
    if (mbedtls_ssl_handshake(&ssl_) == 0) {
      unsigned char buffer[2048];
      // One read of up to 2048 bytes takes the request off the connection; its text is not looked
      // at, and the answer is the same whatever it says.
      mbedtls_ssl_read(&ssl_, buffer, sizeof buffer);
      mbedtls_ssl_write(&ssl_, reinterpret_cast<const unsigned char*>(answer_.data()), answer_.size());
      mbedtls_ssl_close_notify(&ssl_);
    }
    mbedtls_net_free(&client);
  }
  std::string answer_;
  int listener_ = -1;
  int port_ = 0;
  std::thread thread_;
  mbedtls_ssl_context ssl_;
  mbedtls_ssl_config conf_;
  mbedtls_x509_crt cert_;
  mbedtls_pk_context key_;
  mbedtls_entropy_context entropy_;
  mbedtls_ctr_drbg_context drbg_;
};

TEST(HttpsRequest, TrustedCertificateCarriesTheAnswerAndTheSystemBundleRefusesIt) {
  // The test server writes with plain write(); a client that hangs up must not kill the run.
  std::signal(SIGPIPE, SIG_IGN);
  TestCertificate certificate;
  if (!certificate.made()) GTEST_SKIP() << "openssl could not make a test certificate";
  {
    TlsServer server(certificate, "HTTP/1.1 200 OK\r\nContent-Length: 4\r\n\r\n0.3\n");
    SocketHttpTransport trusting(certificate.cert().string());
    const HttpResponse response = trusting.get(*Url::parse(server.url()), 5);
    EXPECT_TRUE(response.ok) << response.error;
    EXPECT_EQ(response.body, "0.3\n");
  }
  {
    // A server answers one connection, so the second client needs a new one.
    TlsServer server(certificate, "HTTP/1.1 200 OK\r\nContent-Length: 4\r\n\r\n0.3\n");
    SocketHttpTransport system;  // the distribution's CA bundle does not know this certificate
    const HttpResponse response = system.get(*Url::parse(server.url()), 5);
    EXPECT_FALSE(response.ok);
    EXPECT_NE(response.error.find("TLS handshake failed"), std::string::npos) << response.error;
  }
}

}  // namespace
