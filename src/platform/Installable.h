#pragma once
#include <utility>

namespace platform {

// A program-wide service that the program or a test replaces while it lives:
// the installed one when there is one, otherwise a default made on first use.
template <class Service, class Default = Service>
class Installable {
public:
    static Service& Get() {
        static Default fallback;
        return installed_ ? *installed_ : fallback;
    }

    // Installs a service (nullptr goes back to the default) and returns the previous one.
    static Service* Set(Service* service) { return std::exchange(installed_, service); }

private:
    static inline Service* installed_ = nullptr;
};

}  // namespace platform
