#include "ServerAddress.h"

#include "StoreError.h"

#include <QUrl>
#include <QUrlQuery>
#include <array>

namespace store {

namespace {

// What the address may set of the client library's connection settings.
constexpr std::array<const char*, 4> TlsKeys{"sslmode", "sslrootcert", "sslcert", "sslkey"};

} // namespace

QString ServerAddress::Shown() const {
    // An empty user still gives "@host".
    QString shown =
        QStringLiteral("postgresql://%1@%2:%3/%4").arg(user, host).arg(port).arg(database);
    for (std::size_t i = 0; i < tls.size(); ++i)
        shown += (i == 0 ? u'?' : u'&') + tls[i].first + u'=' +
                 QString::fromLatin1(QUrl::toPercentEncoding(tls[i].second, "/"));
    return shown;
}

QString ServerAddress::TlsOptions() const {
    QString options;
    for (const auto& [key, value] : tls) {
        QString quoted = value;
        // Backslashes are doubled before quotes are escaped, so the backslash added for a quote is
        // not doubled again: it's becomes 'it\'s'.
        quoted.replace(u'\\', QLatin1String("\\\\")).replace(u'\'', QLatin1String("\\'"));
        // Each option starts with ';', so the result can be appended to the driver's other
        // options.
        options += u';' + key + QLatin1String("='") + quoted + u'\'';
    }
    return options;
}

bool IsServerAddress(const QString& text) {
    return text.startsWith(QLatin1String("postgresql://")) ||
           text.startsWith(QLatin1String("postgres://"));
}

ServerAddress ParseServerAddress(const QString& text) {
    // StrictMode makes malformed text an invalid URL, which the check below refuses.
    const QUrl url(text, QUrl::StrictMode);
    ServerAddress address;
    address.user = url.userName();
    address.host = url.host();
    // 5432 is used when the address names no port.
    address.port = url.port(5432);
    // The path without its leading slash: "/lab" gives "lab", and "/a/b" gives "a/b", which is
    // refused below.
    address.database = url.path().mid(1);
    // Only the scheme is named here: the text may hold a password that must not be shown.
    if (!url.isValid() || address.host.isEmpty() || address.database.isEmpty() ||
        address.database.contains(u'/'))
        throw StoreError(QT_TRANSLATE_NOOP("Store", "Adresa servera baze nije ispravna; oblik je "
                                                    "postgresql://korisnik@računar:port/baza."));
    // Fully decoded, so a ';' written as %3B is still caught by the check below.
    for (const auto& [key, value] : QUrlQuery(url).queryItems(QUrl::FullyDecoded)) {
        // The driver joins its options at ';': a value holding one would set another option.
        if (std::find(TlsKeys.begin(), TlsKeys.end(), key) == TlsKeys.end() || value.isEmpty() ||
            value.contains(u';'))
            throw StoreError(QT_TRANSLATE_NOOP("Store", "Adresa servera baze ne može da sadrži "
                                                        "\"%1\"; dozvoljeni su sslmode, "
                                                        "sslrootcert, sslcert i sslkey."),
                             {key});
        address.tls.emplace_back(key, value);
    }
    // The password is checked last, so an address with both a bad key and a password reports the
    // key.
    if (!url.password().isEmpty())
        throw StoreError(QT_TRANSLATE_NOOP(
            "Store", "Lozinka se ne piše u adresu servera baze: program je uzima iz "
                     "~/.pgpass ili PGPASSWORD."));
    return address;
}

} // namespace store
