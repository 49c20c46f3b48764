// CBStyleSet (kind 3): a document's ten styles under one name, also kept as ".ss" files in the
// style-set folder.
#include "pagora/text/StyleSet.h"

#include <filesystem>
#include <string_view>
#include <utility>

#include "pagora/layout/ArchiveErrorReport.h"
#include "pagora/layout/FileErrorReport.h"
#include "pagora/text/StyleSetFolder.h"
#include "platform/base/AtomicFile.h"

// Holds the ten styles as separately owned objects and moves them between memory, archives and
// style-set files. Loading fills a copy through SerializeRecord and swaps it in with TakeOver once
// the read has succeeded. Saving runs the same SerializeRecord into memory first and then replaces
// the file with the finished bytes. The style list keeps ten entries throughout, even when the
// stored count is lower, and the index loops rely on that.
IMPLEMENT_SERIAL(CBStyleSet, CBObject, 1)

namespace {
constexpr int kArchiveBuffer = 4096;
}

CBStyleSet::CBStyleSet()
{
    m_kind = kindStyleSet;
    for (int i = 0; i < kStyles; ++i) m_styles.push_back(std::make_unique<CBStyle>());
}

CBStyleSet::CBStyleSet(const CBStyleSet& other) : CBObject()
{
    m_kind = kindStyleSet;
    CopyFrom(other);
}

void CBStyleSet::CopyFrom(const CBStyleSet& other)
{
    if (this == &other) return;
    m_count = other.m_count;
    m_fileName = other.m_fileName;
    m_name = other.m_name;
    // Destroys the present styles, so pointers obtained earlier from GetStyle are no longer valid
    // after this call.
    m_styles.clear();
    for (const auto& style : other.m_styles) {
        m_styles.push_back(std::make_unique<CBStyle>());
        *m_styles.back() = *style;
    }
    m_reserved = other.m_reserved;
}

BOOL CBStyleSet::SetDefaults()
{
    // The arguments are size, extra leading, font, bold, italic, letter spacing and alignment. The
    // third style, 32 points with leading 60, gets custom spacing, since 60 is neither 640 nor 320
    // twips; a leading of 0 gives single spacing.
    const CBStyle builtIn[kStyles] = {
        CBStyle(110.0f, 0, "Arial", 1, 0, 0, 0),
        CBStyle(70.0f, 0, "Arial", 1, 0, 0, 1),
        CBStyle(32.0f, 60, "Times New Roman", 0, 0, 1, 0),
        CBStyle(19.0f, 40, "Arial", 1, 0, 1, 0),
        CBStyle(15.0f, 80, "Times New Roman", 1, 0, 1, 0),
        CBStyle(13.0f, 40, "Arial", 1, 0, 1, 0),
        CBStyle(12.0f, 0, "Arial", 0, 0, 1, 0),
        CBStyle(9.4f, 0, "Arial", 1, 0, 1, 3),
        CBStyle(15.0f, 40, "Arial", 1, 0, 1, 1),
        CBStyle(11.5f, 70, "Arial", 0, 1, 1, 0),
    };
    // Assigns into the existing objects, so pointers from GetStyle stay valid and the styles keep
    // their ids.
    for (int i = 0; i < kStyles; ++i) *m_styles[static_cast<size_t>(i)] = builtIn[i];
    m_name.clear();
    return TRUE;
}

void CBStyleSet::Serialize(CArchive& ar)
{
    ReportingArchiveErrors([&] { SerializeRecord(ar); });
}

void CBStyleSet::SerializeRecord(CArchive& ar)
{
    SerializeHeader(ar);
    if (ar.IsStoring()) {
        ar << CString(m_fileName) << CString(m_name) << m_count << m_reserved << m_count;
        for (int i = 0; i < m_count && i < kStyles; ++i) m_styles[static_cast<size_t>(i)]->SerializeRecord(ar);
        return;
    }
    CString fileName, name;
    BYTE first = 0, count = 0;
    // The first count is read only to step past it; the second decides how many style records
    // follow.
    ar >> fileName >> name >> first >> m_reserved >> count;
    m_fileName = fileName.str();
    m_name = name.str();
    // Checked before the count is stored or used as an index: 10 passes, 11 throws. The names and
    // the reserved value have already been replaced by then, which is why LoadFromFile reads into
    // a copy.
    if (count > kStyles) AfxThrowArchiveException(CArchiveException::badIndex, ar.m_strFileName.str());
    m_count = count;
    for (int i = 0; i < count; ++i) m_styles[static_cast<size_t>(i)]->SerializeRecord(ar);
}

void CBStyleSet::TakeOver(CBStyleSet& other)
{
    // The id crosses over with the contents. The other set leaves with the old styles and destroys
    // them, so pointers from GetStyle taken before a load must be fetched again.
    std::swap(m_id, other.m_id);
    std::swap(m_name, other.m_name);
    std::swap(m_fileName, other.m_fileName);
    std::swap(m_count, other.m_count);
    std::swap(m_reserved, other.m_reserved);
    std::swap(m_styles, other.m_styles);
}

BOOL CBStyleSet::LoadFromFile(const std::string& path, BOOL reportErrors)
{
    const std::string inFolder = StyleSetFilePath(path);
    // No message is needed here: an empty path comes from a missing folder, which
    // GetStyleSetFolder has already told the user about.
    if (inFolder.empty()) return FALSE;
    CFile file;
    CFileException error;
    if (!file.Open(inFolder.c_str(), CFile::modeRead | CFile::shareDenyWrite, &error)) {
        if (reportErrors) ReportFileOpenError(path, error);
        return FALSE;
    }
    CBStyleSet read(*this);  // styles beyond a shorter file keep their values
    try {
        CArchive ar(&file, CArchive::load, kArchiveBuffer);
        // Gives the archive the caller's path, so that the exception thrown for a bad count can
        // name the file.
        ar.m_strFileName = path;
        read.SerializeRecord(ar);
        ar.Close();
    } catch (const CArchiveException& e) {
        ReportArchiveError(e);
        return FALSE;
    }
    TakeOver(read);
    return TRUE;
}

BOOL CBStyleSet::SaveAs(const std::string& name)
{
    const std::string folder = GetStyleSetFolder();
    if (folder.empty()) return FALSE;
    // Both names must be set before the record is made, because the record contains them. "Daily
    // News" gives the file name "Daily News.ss".
    m_name = name;
    m_fileName = name + ".ss";
    const std::string path = (std::filesystem::path(folder) / m_fileName).string();
    // An existing set is held while it is replaced, and one that may not be
    // written is refused as before.
    CFile existing;
    CFileException error;
    std::error_code missing;
    if (std::filesystem::exists(path, missing) &&
        !existing.Open(path.c_str(), CFile::modeWrite | CFile::modeNoTruncate | CFile::shareExclusive, &error)) {
        ReportFileOpenError(path, error);
        return FALSE;
    }
    // The set is written whole beside its file and takes the file's place
    // only once complete, so a write that fails (a full disk) leaves the old
    // set as it was.
    CMemFile record;
    {
        CArchive ar(&record, CArchive::store, kArchiveBuffer);
        SerializeRecord(ar);
        // Closing flushes the archive's buffer into the memory file; the data and length taken
        // below would otherwise miss the last part of the record.
        ar.Close();
    }
    ReplaceOptions options;
    options.keepMode = true;
    const ReplaceResult written = ReplaceFileWhole(
        path, std::string_view(reinterpret_cast<const char*>(record.GetData()), record.GetLength()), options);
    if (!written) {
        // The system error of the failed replacement is turned into a file exception, so that it
        // goes through the same report as a failed open.
        ReportFileOpenError(path,
                            CFileException(CFileException::OsErrorToException(written.error), written.error, path));
        return FALSE;
    }
    return TRUE;
}
