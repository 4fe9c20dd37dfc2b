#include "../../../fuzz/JetSqlOracle.h"

#include <QDir>
#include <QFile>

#include <gtest/gtest.h>

// Replays the fuzzer's seed corpus and the inputs that once broke the
// translator: each is refused with an engine error or runs on SQLite, with
// rows that ignore letter case and Jet's value for a constant expression.
namespace {

QString CorpusFolder() {
    return QString::fromUtf8(HYDROVA_SOURCE_DIR "/fuzz/corpus");
}

TEST(JetFuzzCorpus, EveryInputIsRefusedOrTranslatedSoundly) {
    const QDir folder(CorpusFolder());
    const QStringList files = folder.entryList(QDir::Files, QDir::Name);
    ASSERT_FALSE(files.isEmpty()) << CorpusFolder().toStdString();
    const jetfuzz::Databases dbs;
    for (const QString& name : files) {
        QFile file(folder.filePath(name));
        ASSERT_TRUE(file.open(QIODevice::ReadOnly)) << name.toStdString();
        EXPECT_EQ(jetfuzz::Check(dbs, file.readAll()), "") << name.toStdString();
    }
}

}  // namespace
