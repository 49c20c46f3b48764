// The table password the database session receives at start-up is a setting of the installation.
#include "kontaro/data/ZastitaTablica.h"

#include "platform/base/Errors.h"
#include "platform/base/Paths.h"

#include <openssl/rand.h>

#include <fcntl.h>
#include <fstream>
#include <sys/stat.h>
#include <unistd.h>

namespace kontaro {

namespace {
constexpr std::string_view kKljuc = "lozinka_tablica=";
}

std::string CitajLozinkuTablica(const std::string& putSistem)
{
    std::string datoteka = MapPath(IncludeTrailingPathDelimiter(putSistem) + kDatotekaZastite);
    std::ifstream in(datoteka);
    if (!in) throw EInOutError("Nedostaje datoteka zaštite tablica: " + datoteka);
    std::string red;
    while (std::getline(in, red)) {
        if (!red.empty() && red.back() == '\r') red.pop_back();
        if (red.compare(0, kKljuc.size(), kKljuc) == 0 && red.size() > kKljuc.size()) return red.substr(kKljuc.size());
    }
    throw EInOutError("Datoteka zaštite tablica nema lozinku: " + datoteka);
}

void ZapisiNovuLozinkuTablica(const std::string& lokalniPutSistem)
{
    // 64 characters, so that every random byte maps to one without bias.
    static constexpr char kZnakovi[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789-_";
    unsigned char slucajno[8];
    if (RAND_bytes(slucajno, sizeof slucajno) != 1) throw Exception("Nema slučajnih brojeva za lozinku tablica.");
    std::string lozinka;
    for (unsigned char b : slucajno) lozinka += kZnakovi[b & 63];
    std::string datoteka = lokalniPutSistem + "/" + kDatotekaZastite;
    // Made readable by its owner only from the start, never for a moment by others.
    ::unlink(datoteka.c_str());
    int fd = ::open(datoteka.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, S_IRUSR | S_IWUSR);
    if (fd < 0) throw EInOutError("Ne mogu zapisati datoteku zaštite tablica: " + datoteka);
    std::string sadrzaj = std::string(kKljuc) + lozinka + "\n";
    bool uspjeh = ::write(fd, sadrzaj.data(), sadrzaj.size()) == static_cast<ssize_t>(sadrzaj.size());
    uspjeh = ::close(fd) == 0 && uspjeh;
    if (!uspjeh) throw EInOutError("Ne mogu zapisati datoteku zaštite tablica: " + datoteka);
}

}  // namespace kontaro
