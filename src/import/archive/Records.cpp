/*
 * Keeps a whole file of fixed records in memory and hands out single records from it. The
 * constructor settles the count the header claims and the number of whole records the bytes hold,
 * and the damage check and the readable range both compare these two.
 */
#include "import/archive/Records.h"

#include "data/ErrInfo.h"
#include "import/archive/Cp1252.h"
#include "import/archive/Folders.h"

#include <QFileInfo>

#include <algorithm>

namespace archive {

RecordFile::RecordFile(QByteArray bytes, int recordLength) : bytes_(std::move(bytes)), length_(recordLength) {
    Q_ASSERT(recordLength >= 2);
    char header[2] = {0, 0};
    // A file shorter than two bytes leaves zeros here, so its count reads as 0.
    std::copy_n(bytes_.constData(), std::min<qsizetype>(2, bytes_.size()), header);
    count_ = qFromLittleEndian<qint16>(header);
    // The header fills one slot: 340 bytes at length 67 make 5 whole slots, so 4 records. An empty
    // file would give -1, hence the floor.
    present_ = int(std::max<qsizetype>(0, bytes_.size() / length_ - 1));
}

RecordFile RecordFile::Open(const QString& path, int recordLength) {
    RecordFile file(ReadArchiveFile(path), recordLength);
    file.name_ = QFileInfo(path).fileName();
    return file;
}

std::optional<Danno> RecordFile::CountDamage() const {
    if (count_ <= present_) return std::nullopt;
    // Record 1 is the header: the first record missing is the one after the last present.
    return Danno{data::errs::InputPastEndOfFile, name_, QStringLiteral("record %1").arg(present_ + 2),
                 QStringLiteral("%1 record indicati, %2 presenti").arg(count_).arg(present_)};
}

void RecordFile::CheckCount() const {
    if (const auto danno = CountDamage()) danno->Solleva();
}

int RecordFile::Readable() const { return std::clamp<int>(count_, 0, present_); }

QByteArrayView RecordFile::Record(int n) const {
    Q_ASSERT(n >= 1 && n <= present_);
    // Multiplying by n, not n - 1, steps over the header. The view points into bytes_ and must not
    // outlive it.
    return QByteArrayView(bytes_).sliced(qsizetype(n) * length_, length_);
}

}  // namespace archive
