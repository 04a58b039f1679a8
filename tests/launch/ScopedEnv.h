// Sets (or unsets) an environment variable for the life of the object, then restores it. The
// time-zone data is re-read both times, so TZ changes take effect at once.
#pragma once

#include <cstdlib>
#include <ctime>
#include <optional>
#include <string>

namespace orvane::testing {

class ScopedEnv {
  public:
    ScopedEnv(const char* name, std::optional<std::string> value) : name_(name) {
        if (const char* old = std::getenv(name)) old_ = old;
        Set(value);
    }
    ~ScopedEnv() { Set(old_); }
    ScopedEnv(const ScopedEnv&) = delete;
    ScopedEnv& operator=(const ScopedEnv&) = delete;

  private:
    void Set(const std::optional<std::string>& value) {
        if (value) {
            setenv(name_, value->c_str(), 1);
        } else {
            unsetenv(name_);
        }
        ::tzset();
    }

    const char* name_;
    std::optional<std::string> old_;
};

}  // namespace orvane::testing
