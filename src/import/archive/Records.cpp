#include "import/archive/Records.h"

#include "data/ErrInfo.h"
#include "import/archive/Cp1252.h"
#include "import/archive/Folders.h"

#include <algorithm>

namespace archive {

QString DecodeRecordText(QByteArrayView bytes) {
    QString text = FromCp1252(bytes);
    text.replace(QChar(0), QLatin1Char(' '));
    return text;
}

RecordFile::RecordFile(QByteArray bytes, int recordLength) : bytes_(std::move(bytes)), length_(recordLength) {
    Q_ASSERT(recordLength >= 2);
    char header[2] = {0, 0};
    std::copy_n(bytes_.constData(), std::min<qsizetype>(2, bytes_.size()), header);
    count_ = qFromLittleEndian<qint16>(header);
    present_ = int(std::max<qsizetype>(0, bytes_.size() / length_ - 1));
}

RecordFile RecordFile::Open(const QString& path, int recordLength) {
    return RecordFile(ReadArchiveFile(path), recordLength);
}

void RecordFile::CheckCount() const {
    if (count_ > present_)
        data::Raise(data::errs::InputPastEndOfFile,
                    QStringLiteral("%1 record indicati, %2 presenti").arg(count_).arg(present_));
}

int RecordFile::Readable() const { return std::clamp<int>(count_, 0, present_); }

QByteArrayView RecordFile::Record(int n) const {
    Q_ASSERT(n >= 1 && n <= present_);
    return QByteArrayView(bytes_).sliced(qsizetype(n) * length_, length_);
}

}  // namespace archive
