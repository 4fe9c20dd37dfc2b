#pragma once

#include <QStringView>

namespace dao::jet {

// Jet's Like: "*" any run of characters, "?" one character, "#" one digit,
// "[abc]", "[a-z]" and "[!a-z]" one character of (or outside) a list. Case is
// ignored, accented capitals included; ranges follow the HYDTEXT order, so
// "è" lies in [a-z]. An unclosed "[" stands for itself.
bool LikeMatch(QStringView pattern, QStringView text);

}  // namespace dao::jet
