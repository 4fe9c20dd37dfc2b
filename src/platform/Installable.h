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

// Installs a service through its setter while this object lives, then puts
// back the one it replaced: how test doubles take a service's place.
template <class Service>
class Installation {
public:
    using Setter = Service* (*)(Service*);
    Installation(Setter set, Service* service) : set_(set), replaced_(set(service)) {}
    ~Installation() { set_(replaced_); }
    Installation(const Installation&) = delete;
    Installation& operator=(const Installation&) = delete;

private:
    Setter set_;
    Service* replaced_;
};

}  // namespace platform
