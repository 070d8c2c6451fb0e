/*
 * Chooses the certificate and key files for TLS and makes a self-signed pair when the service's
 * own does not serve. Certificate::of either returns the files named in the options, after
 * checking who may read the key, or tests the pair in the data folder with isUsable and has make
 * replace it on failure. The names that alternativeNames writes into a new certificate are the
 * ones that covers looks for at a later start, so both rest on namesOfThisMachine. OpenSSL objects
 * are held in Owned pointers, so a throw from require frees them.
 */
#include "service/http/Certificate.h"

#include "service/support/Files.h"
#include "service/support/Secrets.h"

#include <arpa/inet.h>
#include <fmt/format.h>
#include <ifaddrs.h>
#include <openssl/err.h>
#include <openssl/pem.h>
#include <openssl/x509v3.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <climits>
#include <memory>
#include <set>

namespace service {
namespace {

template <auto Free>
struct Freer {
    // Drops whatever Free returns, because BIO_free gives an int while X509_free gives nothing.
    void operator()(auto* object) const { Free(object); }
};
template <class T, auto Free>
using Owned = std::unique_ptr<T, Freer<Free>>;
using Bio = Owned<BIO, BIO_free>;
using Key = Owned<EVP_PKEY, EVP_PKEY_free>;
using X509Certificate = Owned<X509, X509_free>;

/// Backdated, because the clocks of children's devices are often wrong.
constexpr int kDaysBackdated = 365;
constexpr int kDaysValid = 20 * 365;

// Wraps OpenSSL calls that report failure by a zero or null result, so that no half-made
// certificate gets as far as being written.
void require(bool succeeded) {
    if (!succeeded) throw std::runtime_error("cannot make a certificate");
}

bool isEveryInterface(const std::string& host) {
    return host == "0.0.0.0" || host == "::";
}

bool isAddress(const std::string& host) {
    // An in6_addr has room for the 4 bytes of an IPv4 address as well as the 16 of IPv6, so one
    // buffer serves both attempts.
    in6_addr address{};
    return inet_pton(AF_INET, host.c_str(), &address) == 1 || inet_pton(AF_INET6, host.c_str(), &address) == 1;
}

/// The names under which other devices may know this machine.
std::set<std::string> namesOfThisMachine() {
    std::set<std::string> names;
    // The array is zeroed and one longer than the size passed on, so the name ends in a null even
    // if gethostname cut it short.
    if (std::array<char, HOST_NAME_MAX + 1> name{}; gethostname(name.data(), HOST_NAME_MAX) == 0) {
        names = {name.data(), fmt::format("{}.local", name.data())};
    }
    ifaddrs* first = nullptr;
    if (getifaddrs(&first) != 0) return names;
    const Owned<ifaddrs, freeifaddrs> interfaces(first);
    for (const ifaddrs* entry = first; entry; entry = entry->ifa_next) {
        // An interface may have no address at all, so the pointer is tested before the family is
        // read. IPv6 addresses are left out.
        if (!entry->ifa_addr || entry->ifa_addr->sa_family != AF_INET) continue;
        std::array<char, INET_ADDRSTRLEN> text{};
        const auto* address = reinterpret_cast<const sockaddr_in*>(entry->ifa_addr);
        if (inet_ntop(AF_INET, &address->sin_addr, text.data(), text.size())) names.insert(text.data());
    }
    return names;
}

std::string alternativeNames(const std::string& host) {
    std::set<std::string> names = isEveryInterface(host) ? namesOfThisMachine() : std::set{host};
    names.insert({"localhost", "127.0.0.1", "::1"});
    std::vector<std::string> entries;
    for (const std::string& name : names) entries.push_back((isAddress(name) ? "IP:" : "DNS:") + name);
    return fmt::format("{}", fmt::join(entries, ","));
}

void addExtension(X509* certificate, int id, const std::string& value) {
    X509V3_CTX context{};
    // The certificate is passed as issuer and as subject, since it signs itself.
    X509V3_set_ctx(&context, certificate, certificate, nullptr, nullptr, 0);
    const Owned<X509_EXTENSION, X509_EXTENSION_free> extension(
        X509V3_EXT_conf_nid(nullptr, &context, id, value.c_str()));
    require(extension && X509_add_ext(certificate, extension.get(), -1));
}

X509Certificate selfSigned(EVP_PKEY* key, const std::string& host) {
    X509Certificate owned(X509_new());
    X509* certificate = owned.get();
    require(certificate && X509_set_version(certificate, X509_VERSION_3) && X509_set_pubkey(certificate, key));
    // Every certificate made here has serial number 1, so the random part of the name is what
    // tells two issuers apart.
    require(ASN1_INTEGER_set(X509_get_serialNumber(certificate), 1));
    require(X509_time_adj_ex(X509_getm_notBefore(certificate), -kDaysBackdated, 0, nullptr));
    require(X509_time_adj_ex(X509_getm_notAfter(certificate), kDaysValid, 0, nullptr));

    // Trust stores find certificates by name, so no two services may share one.
    const std::string commonName = "Vexlor service " + randomHex(8);
    X509_NAME* name = X509_get_subject_name(certificate);
    const auto* nameBytes = reinterpret_cast<const unsigned char*>(commonName.c_str());
    require(X509_NAME_add_entry_by_NID(name, NID_commonName, MBSTRING_ASC, nameBytes, -1, -1, 0));
    // The issuer is copied from the subject, so the subject must be complete by now.
    require(X509_set_issuer_name(certificate, name));

    addExtension(certificate, NID_basic_constraints, "critical,CA:FALSE");
    addExtension(certificate, NID_ext_key_usage, "serverAuth");
    addExtension(certificate, NID_subject_alt_name, alternativeNames(host));
    // Signing comes last because the signature covers all fields and extensions; a change after it
    // would make the certificate invalid.
    require(X509_sign(certificate, key, EVP_sha256()) > 0);
    return owned;
}

void writePem(const std::filesystem::path& file, const auto& print) {
    const Bio memory(BIO_new(BIO_s_mem()));
    require(memory && print(memory.get()));
    // The text goes through memory first, so its exact length is known and the file is written
    // only once the whole PEM has been printed.
    std::string text(BIO_ctrl_pending(memory.get()), '\0');
    require(BIO_read(memory.get(), text.data(), static_cast<int>(text.size())) == std::ssize(text));
    writeFile(file, text);
}

void make(const Certificate& files, const std::string& host) {
    const Key key(EVP_PKEY_Q_keygen(nullptr, nullptr, "EC", "P-256"));
    require(key != nullptr);
    const X509Certificate certificate = selfSigned(key.get(), host);
    // The key is stored without a passphrase, so the service can start unattended. If the run ends
    // before the new certificate is written, the key no longer matches the old one, and isUsable
    // turns the pair down at the next start.
    writePem(files.keyFile,
             [&](BIO* out) { return PEM_write_bio_PrivateKey(out, key.get(), nullptr, nullptr, 0, nullptr, nullptr); });
    writePem(files.certificateFile, [&](BIO* out) { return PEM_write_bio_X509(out, certificate.get()); });
}

bool covers(X509* certificate, const std::string& host) {
    if (isEveryInterface(host)) {
        // One matching name is enough, so a changed network address alone does not replace the
        // certificate while the host name still matches. The loopback names are skipped because
        // alternativeNames puts them into every certificate and they would match on any machine.
        return std::ranges::any_of(namesOfThisMachine(), [&](const std::string& name) {
            return name != "127.0.0.1" && name != "localhost" && covers(certificate, name);
        });
    }
    return isAddress(host) ? X509_check_ip_asc(certificate, host.c_str(), 0) == 1
                           : X509_check_host(certificate, host.data(), host.size(), 0, nullptr) == 1;
}

bool isUsable(const Certificate& files, const std::string& host) {
    const Bio certificateFile(BIO_new_file(files.certificateFile.c_str(), "r"));
    const Bio keyFile(BIO_new_file(files.keyFile.c_str(), "r"));
    if (!certificateFile || !keyFile) return false;
    const X509Certificate certificate(PEM_read_bio_X509(certificateFile.get(), nullptr, nullptr, nullptr));
    const Key key(PEM_read_bio_PrivateKey(keyFile.get(), nullptr, nullptr, nullptr));
    // The null tests come first because a damaged file yields no object. X509_cmp_current_time
    // returns 0 for a time it cannot read, and the strict comparisons reject that too.
    return certificate && key && X509_check_private_key(certificate.get(), key.get()) == 1 &&
           X509_cmp_current_time(X509_get0_notBefore(certificate.get())) < 0 &&
           X509_cmp_current_time(X509_get0_notAfter(certificate.get())) > 0 && covers(certificate.get(), host);
}

/// A key that other users may read is no secret: refused, as other servers refuse one. Its group may read it when
/// the administrator owns it, so that a group of services can share one key.
void requirePrivate(const std::filesystem::path& keyFile) {
    struct stat status {};
    if (::stat(keyFile.c_str(), &status) != 0) return;  // what cannot be read is reported when it is used
    // Any permission bit counts, not just reading. Mode 600 passes, 644 is refused because of the
    // 4 for others, and 640 passes only if user 0 owns the file.
    const bool othersMay = (status.st_mode & S_IRWXO) != 0;
    const bool groupMay = (status.st_mode & S_IRWXG) != 0;
    if (othersMay || (groupMay && status.st_uid != 0)) {
        throw std::runtime_error(fmt::format(
            "the key {} can be read by other users of this computer; let only its owner read it (chmod 600 {})",
            keyFile.string(), keyFile.string()));
    }
}

}

Certificate Certificate::of(const Options& options) {
    if (!options.certificateFile.empty()) {
        // A pair from the options is used as it stands: isUsable is not asked about it and make
        // never overwrites it.
        requirePrivate(options.keyFile);
        return {options.certificateFile, options.keyFile};
    }
    Certificate own{options.dataDir / "certificate.pem", options.dataDir / "key.pem"};
    if (!isUsable(own, options.host)) {
        // Failed reads leave entries in this thread's OpenSSL error queue, where a later TLS call
        // could take them for its own.
        ERR_clear_error();
        make(own, options.host);
    }
    return own;
}

}
