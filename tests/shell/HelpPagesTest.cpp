#include "ShellFixture.h"

#include "platform/settings/Paths.h"

#include <QAction>
#include <QDir>
#include <QFile>
#include <QMenu>
#include <QRegularExpression>
#include <QSet>

namespace {

QDir HelpFolder() { return QDir(settings::ShareFolder() + "/help"); }

QString Read(const QString& page) {
    QFile file(HelpFolder().filePath(page));
    return file.open(QIODevice::ReadOnly) ? QString::fromUtf8(file.readAll()) : QString();
}

// The pages a page links to (anchors dropped).
QSet<QString> Links(const QString& page) {
    QSet<QString> links;
    static const QRegularExpression href(QStringLiteral("href=\"([^\"#]+)[^\"]*\""));
    for (auto match = href.globalMatch(Read(page)); match.hasNext();) links.insert(match.next().captured(1));
    return links;
}

TEST(HelpPages, EveryLinkLeadsToAShippedPageAndTheContentsReachEveryPage) {
    const QStringList pages = HelpFolder().entryList({"*.html"}, QDir::Files);
    ASSERT_FALSE(pages.isEmpty());
    for (const QString& page : pages)
        for (const QString& link : Links(page))
            EXPECT_TRUE(HelpFolder().exists(link)) << page.toStdString() << " -> " << link.toStdString();
    const QSet<QString> contents = Links("sommario.html");
    for (const QString& page : pages)
        if (page != "sommario.html") {
            EXPECT_TRUE(contents.contains(page)) << page.toStdString();
        }
}

// Each item of the menus that open windows and tools is named, as the path
// of captions that leads to it ("Acqua > Stampe > Bollette di ripartizione"),
// on a page of the help; an item the menus keep hidden is not a route a user
// can take, and its window's page names the routes that are.
class HelpItemsTest : public ShellTest {};

TEST_F(HelpItemsTest, EveryItemThatOpensAWindowHasItsPage) {
    LoadMain();
    QString all;
    for (const QString& page : HelpFolder().entryList({"*.html"}, QDir::Files)) all += Read(page);
    all.replace("&gt;", ">");
    const shell::MenuTree& m = main->Menus();
    for (const shell::MenuItems* items :
         {&m.mnMainItem, &m.mnDvnItem, &m.mnDvnImpostazioniItem, &m.mnDvnTreeViewItem, &m.mnHydItem,
          &m.mnHydImpostazioniItem, &m.mnHydStampeItem, &m.mnHydStampeRiepilogoItem, &m.mnStrumentiItem,
          &m.mnInfoItem})
        for (QAction* item : items->items) {
            if (item->isSeparator()) continue;
            QString path = shell::StripAccessKeys(item->text());
            bool shown = item->isVisible();
            for (const QMenu* menu = items->menu; menu; menu = qobject_cast<const QMenu*>(menu->parentWidget())) {
                path = shell::StripAccessKeys(menu->title()) + " > " + path;
                shown = shown && menu->menuAction()->isVisible();
            }
            if (!shown) continue;
            EXPECT_TRUE(all.contains(path)) << path.toStdString();
        }
}

}  // namespace
