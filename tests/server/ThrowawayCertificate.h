// A self-signed certificate and its key made at run time for one test (nothing secret is
// kept with the sources): a P-256 key, valid from a minute ago for an hour, naming the given
// IP address, usable as its own authority. Written as PEM files into the folder given.
#pragma once

#include <openssl/evp.h>
#include <openssl/pem.h>
#include <openssl/x509.h>
#include <openssl/x509v3.h>

#include <cstdio>
#include <filesystem>
#include <memory>
#include <string>

namespace server::testing {

struct CertificateFiles {
  std::filesystem::path certificate;
  std::filesystem::path key;
};

namespace detail {

struct FileCloser {
  void operator()(std::FILE* file) const { std::fclose(file); }
};

inline bool AddExtension(X509* certificate, int nid, const char* value) {
  X509V3_CTX context;
  X509V3_set_ctx_nodb(&context);
  X509V3_set_ctx(&context, certificate, certificate, nullptr, nullptr, 0);
  X509_EXTENSION* extension = X509V3_EXT_conf_nid(nullptr, &context, nid, value);
  if (extension == nullptr) {
    return false;
  }
  const bool added = X509_add_ext(certificate, extension, -1) == 1;
  X509_EXTENSION_free(extension);
  return added;
}

template <class Write>
bool WritePem(const std::filesystem::path& path, Write write) {
  std::unique_ptr<std::FILE, FileCloser> file(std::fopen(path.c_str(), "w"));
  return file && write(file.get()) == 1;
}

}  // namespace detail

// Empty paths when OpenSSL refused a step.
inline CertificateFiles MakeThrowawayCertificate(const std::filesystem::path& folder,
                                                 const std::string& name,
                                                 const std::string& ipAddress) {
  const std::unique_ptr<EVP_PKEY, decltype(&EVP_PKEY_free)> key(
      EVP_PKEY_Q_keygen(nullptr, nullptr, "EC", "P-256"), &EVP_PKEY_free);
  const std::unique_ptr<X509, decltype(&X509_free)> certificate(X509_new(), &X509_free);
  if (!key || !certificate) {
    return {};
  }
  X509* x509 = certificate.get();
  X509_set_version(x509, 2);
  ASN1_INTEGER_set(X509_get_serialNumber(x509), 1);
  X509_gmtime_adj(X509_getm_notBefore(x509), -60);
  X509_gmtime_adj(X509_getm_notAfter(x509), 3600);
  X509_set_pubkey(x509, key.get());
  X509_NAME* subject = X509_get_subject_name(x509);
  X509_NAME_add_entry_by_txt(subject, "CN", MBSTRING_ASC,
                             reinterpret_cast<const unsigned char*>(name.c_str()), -1, -1, 0);
  X509_set_issuer_name(x509, subject);
  const std::string alternative = "IP:" + ipAddress;
  if (!detail::AddExtension(x509, NID_subject_alt_name, alternative.c_str()) ||
      !detail::AddExtension(x509, NID_basic_constraints, "critical,CA:TRUE") ||
      !detail::AddExtension(x509, NID_key_usage, "critical,digitalSignature,keyCertSign") ||
      !detail::AddExtension(x509, NID_subject_key_identifier, "hash") ||
      X509_sign(x509, key.get(), EVP_sha256()) == 0) {
    return {};
  }
  CertificateFiles files{folder / (name + ".crt"), folder / (name + ".key")};
  const bool written =
      detail::WritePem(files.certificate,
                       [&](std::FILE* out) { return PEM_write_X509(out, x509); }) &&
      detail::WritePem(files.key, [&](std::FILE* out) {
        return PEM_write_PrivateKey(out, key.get(), nullptr, nullptr, 0, nullptr, nullptr);
      });
  return written ? files : CertificateFiles{};
}

}  // namespace server::testing
