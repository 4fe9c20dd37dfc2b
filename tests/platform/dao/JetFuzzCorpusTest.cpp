#include "../../../fuzz/JetSqlOracle.h"

#include <QDir>
#include <QFile>

#include <gtest/gtest.h>

// Replays the fuzzer's seed corpus and the inputs that once broke the
// translator: each is refused with an engine error or runs on SQLite.
namespace {

QString CorpusFolder() {
    return QString::fromUtf8(HYDROVA_SOURCE_DIR "/fuzz/corpus");
}

TEST(JetFuzzCorpus, EveryInputIsRefusedOrTranslatedSoundly) {
    const QDir folder(CorpusFolder());
    const QStringList files = folder.entryList(QDir::Files, QDir::Name);
    ASSERT_FALSE(files.isEmpty()) << CorpusFolder().toStdString();
    sqlite3* db = jetfuzz::OpenDatabase();
    for (const QString& name : files) {
        QFile file(folder.filePath(name));
        ASSERT_TRUE(file.open(QIODevice::ReadOnly)) << name.toStdString();
        EXPECT_EQ(jetfuzz::Check(db, file.readAll()), "") << name.toStdString();
    }
    sqlite3_close(db);
}

}  // namespace
