/*
 * Replay lists a corpus folder in name order and hands each file's whole bytes to an oracle
 * function, where an empty returned string means the input passed.
 */
#include "../../../fuzz/archive/ArchiveOracle.h"

#include <QDir>
#include <QFile>
#include <functional>
#include <gtest/gtest.h>

// Replays the seed corpora of the two archive fuzz targets through their oracles.
namespace {

void Replay(const char* corpus, const std::function<std::string(const QByteArray&)>& check) {
    const QDir folder(QString::fromUtf8(HYDROVA_SOURCE_DIR "/fuzz/archive/") + corpus);
    const QStringList files = folder.entryList(QDir::Files, QDir::Name);
    // A missing folder also lists no files; without this stop the loop would run zero times and
    // the test would pass having checked nothing.
    ASSERT_FALSE(files.isEmpty()) << folder.path().toStdString();
    for (const QString& name : files) {
        QFile file(folder.filePath(name));
        ASSERT_TRUE(file.open(QIODevice::ReadOnly)) << name.toStdString();
        EXPECT_EQ(check(file.readAll()), "") << name.toStdString();
    }
}

}  // namespace

TEST(ArchiveFuzzCorpus, EveryTextInputReadsSoundly) { Replay("archive_text_fuzzer_corpus", archivefuzz::CheckText); }

TEST(ArchiveFuzzCorpus, EveryRecordInputReadsSoundly) { Replay("archive_record_fuzzer_corpus", archivefuzz::CheckRecords); }
