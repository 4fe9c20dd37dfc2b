#pragma once
#include <QString>

#include <optional>

namespace shell {

// What the main window shows of a condominium it works for: the id of its
// administrator, who becomes the current one with it, and the text of the
// status panel ("administrator - code address").
struct CondominiumCaption {
    QString administrator;
    QString text;
};

// Reads it for a condominium's id; none when a read could not be made (a disk
// failing its reads, another program holding the database). The failure is
// said once: the reads after it would meet it again.
std::optional<CondominiumCaption> ReadCondominiumCaption(const QString& idCondominio);

}  // namespace shell
