#pragma once
#include "import/archive/Cp1252.h"
#include "import/archive/Danno.h"

#include <QByteArray>
#include <QByteArrayView>
#include <QString>
#include <QtEndian>

#include <algorithm>
#include <array>
#include <cstring>
#include <optional>

// Files of fixed records: record 1 is a header whose first two bytes hold the
// number of records that follow, as a 16-bit little-endian signed integer.
// A record is read through the layout table of its kind (import/archive/Layouts.h),
// each field by offset and width:
//
//   archive::RecordFile file = archive::RecordFile::Open(path, archive::UnitaHydrova5::Length);
//   file.CheckCount();                       // 62 when the count promises more than the file holds
//   for (int n = 1; n <= file.Readable(); ++n) {
//       archive::RecordView<archive::UnitaHydrova5> unit(file.Record(n));
//       QString interno = unit.Text<archive::UnitaHydrova5::Interno>();
//       float importo = unit.Float32<archive::UnitaHydrova5::Importo>();
//   }
namespace archive {

enum class FieldType { Text, Int16, Int32, Float32 };

constexpr int SizeOf(FieldType type) {
    switch (type) {
    case FieldType::Text: return 1;
    case FieldType::Int16: return 2;
    case FieldType::Int32:
    case FieldType::Float32: return 4;
    }
    return 0;
}

// One field of a layout; a number field wider than its type is an array of them.
struct Field {
    FieldType type;
    int offset;
    int width;
};

// True when the fields lie back to back from offset 0, each a whole number of
// its type, and end exactly at the record's length: a layout table checks
// itself with it at compile time.
template <std::size_t N>
constexpr bool TilesRecord(const std::array<Field, N>& fields, int length) {
    int next = 0;
    for (const Field& f : fields) {
        if (f.offset != next || f.width <= 0 || f.width % SizeOf(f.type) != 0) return false;
        next += f.width;
    }
    return next == length;
}

// One record's bytes read through its layout. A text field reads control
// bytes, NUL included, as blanks (ArchiveText) and keeps its padding; numbers
// are little-endian.
template <class Layout>
class RecordView {
public:
    using Name = typename Layout::Name;

    explicit RecordView(QByteArrayView bytes) : bytes_(bytes) { Q_ASSERT(bytes.size() == Layout::Length); }

    template <Name F>
    QString Text() const {
        static_assert(Layout::Fields[F].type == FieldType::Text);
        return ArchiveText(Slice(F, 0));
    }
    template <Name F>
    qint16 Int16(int k = 0) const {
        static_assert(Layout::Fields[F].type == FieldType::Int16);
        return qFromLittleEndian<qint16>(Slice(F, k).data());
    }
    template <Name F>
    qint32 Int32(int k = 0) const {
        static_assert(Layout::Fields[F].type == FieldType::Int32);
        return qFromLittleEndian<qint32>(Slice(F, k).data());
    }
    template <Name F>
    float Float32() const {
        static_assert(Layout::Fields[F].type == FieldType::Float32);
        const quint32 bits = qFromLittleEndian<quint32>(Slice(F, 0).data());
        float value;
        std::memcpy(&value, &bits, sizeof value);
        return value;
    }

private:
    // The whole text field, or element k of a number field.
    QByteArrayView Slice(Name f, int k) const {
        const Field& field = Layout::Fields[f];
        const int size = field.type == FieldType::Text ? field.width : SizeOf(field.type);
        Q_ASSERT(k >= 0 && (k + 1) * size <= field.width);
        return bytes_.sliced(field.offset + k * size, size);
    }

    QByteArrayView bytes_;
};

// The records of one file. The records present are the whole records after
// the header; a shorter tail is not a record.
class RecordFile {
public:
    RecordFile(QByteArray bytes, int recordLength);
    // Reads the whole file (53 when it cannot be found); its damage names it.
    static RecordFile Open(const QString& path, int recordLength);

    qint16 Count() const { return count_; }
    // The records the header promises: none for a count below 0.
    int Promised() const { return std::max(0, int(count_)); }
    int Present() const { return present_; }
    // The damage of a header that counts more records than the file holds
    // (62, naming the first record missing and both counts); nothing when
    // the count is sound.
    std::optional<Danno> CountDamage() const;
    // Raises that damage; the records present can still be read after it.
    void CheckCount() const;
    // The records to read: the count, at most the records present; none for a count ≤ 0.
    int Readable() const;
    // Record n counting from 1 after the header, 1 ≤ n ≤ Present().
    QByteArrayView Record(int n) const;

private:
    QByteArray bytes_;
    QString name_;
    int length_;
    qint16 count_ = 0;
    int present_ = 0;
};

}  // namespace archive
