#pragma once

#include <linux/capability.h>
#include <sys/syscall.h>
#include <unistd.h>

namespace engine::testing {

/// Makes file permissions apply to this thread (and the threads it starts) while alive, even
/// when the tests run as root: root's override of read and write permissions is set aside.
/// Tests of read-only files need it; without it a root process writes a 0444 file.
class FilePermissionsApply {
public:
    FilePermissionsApply() {
        if (geteuid() != 0) {
            ok = true;
            return;
        }
        if (Get(saved) != 0) return;
        __user_cap_data_struct reduced[2] = {saved[0], saved[1]};
        const unsigned mask = (1u << CAP_DAC_OVERRIDE) | (1u << CAP_DAC_READ_SEARCH);
        reduced[0].effective &= ~mask;
        ok = Set(reduced) == 0;
        changed = ok;
    }
    ~FilePermissionsApply() {
        if (changed) Set(saved);
    }
    FilePermissionsApply(const FilePermissionsApply&) = delete;
    FilePermissionsApply& operator=(const FilePermissionsApply&) = delete;

    /// False when the override could not be set aside (the test should be skipped).
    bool Ok() const { return ok; }

private:
    static int Get(__user_cap_data_struct* data) {
        __user_cap_header_struct header{_LINUX_CAPABILITY_VERSION_3, 0};
        return static_cast<int>(syscall(SYS_capget, &header, data));
    }
    static int Set(__user_cap_data_struct* data) {
        __user_cap_header_struct header{_LINUX_CAPABILITY_VERSION_3, 0};
        return static_cast<int>(syscall(SYS_capset, &header, data));
    }

    __user_cap_data_struct saved[2] = {};
    bool ok = false;
    bool changed = false;
};

}  // namespace engine::testing
