#pragma once
#include <QString>
#include <QStringView>

#include <deque>
#include <utility>

namespace imports {

// Values by a name of which there are only a few (a table's, a field's):
// an import looks them up several times for every unit it writes, and
// comparing a few short names is quicker than hashing the name each time.
// What a lookup returns stays where it is while other names are added.
template <typename T>
class PerNome {
public:
    const T* Trova(QStringView nome) const {
        for (const auto& [chi, valore] : voci_)
            if (chi == nome) return &valore;
        return nullptr;
    }
    T* Trova(QStringView nome) { return const_cast<T*>(std::as_const(*this).Trova(nome)); }
    T& operator[](const QString& nome) {
        if (T* trovato = Trova(nome)) return *trovato;
        return voci_.emplace_back(nome, T{}).second;
    }

private:
    std::deque<std::pair<QString, T>> voci_;
};

}  // namespace imports
