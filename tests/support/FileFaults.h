#pragma once
// Faults of the file system for the tests of the writers: a folder or file the process may not write
// (also when it runs as root), and a small disk that fills up.

#include <linux/capability.h>
#include <sched.h>
#include <sys/mount.h>
#include <sys/syscall.h>
#include <unistd.h>

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <string>

// While it lives, the process's permission checks apply to it as to any user: root's overrides of the
// file permissions (read, write, search and owner checks) are off in this thread.
class WithoutPermissionOverrides {
public:
    WithoutPermissionOverrides() {
        header_.version = _LINUX_CAPABILITY_VERSION_3;
        header_.pid = 0;
        if (syscall(SYS_capget, &header_, saved_) != 0)
            return;
        __user_cap_data_struct reduced[2] = {saved_[0], saved_[1]};
        for (const int cap : {CAP_DAC_OVERRIDE, CAP_DAC_READ_SEARCH, CAP_FOWNER})
            reduced[cap / 32].effective &= ~(std::uint32_t{1} << (cap % 32));
        changed_ = syscall(SYS_capset, &header_, reduced) == 0;
    }
    ~WithoutPermissionOverrides() {
        if (changed_)
            syscall(SYS_capset, &header_, saved_);
    }
    WithoutPermissionOverrides(const WithoutPermissionOverrides&) = delete;
    WithoutPermissionOverrides& operator=(const WithoutPermissionOverrides&) = delete;

private:
    __user_cap_header_struct header_{};
    __user_cap_data_struct saved_[2]{};
    bool changed_ = false;
};

// A file system of the given size mounted on folder (created when missing) in a mount namespace of
// this process alone, unmounted again when it dies. Mounted() is false where the process may not mount
// one (neither as root nor in a user namespace of its own).
class SmallDisk {
public:
    SmallDisk(const std::filesystem::path& folder, std::size_t bytes) : folder_(folder) {
        std::filesystem::create_directories(folder);
        if (unshare(CLONE_NEWNS) != 0 && !EnterUserNamespace())
            return;
        if (mount("none", "/", nullptr, MS_REC | MS_PRIVATE, nullptr) != 0)
            return;
        const std::string options = "size=" + std::to_string(bytes);
        mounted_ = mount("tellarc-test", folder.c_str(), "tmpfs", 0, options.c_str()) == 0;
    }
    ~SmallDisk() {
        if (mounted_)
            umount2(folder_.c_str(), MNT_DETACH);
    }
    SmallDisk(const SmallDisk&) = delete;
    SmallDisk& operator=(const SmallDisk&) = delete;

    bool Mounted() const { return mounted_; }

private:
    // A user namespace in which this process is root, mapped onto its own user and group.
    static bool EnterUserNamespace() {
        const uid_t uid = geteuid();
        const gid_t gid = getegid();
        if (unshare(CLONE_NEWUSER | CLONE_NEWNS) != 0)
            return false;
        const auto write = [](const char* path, const std::string& text) {
            std::ofstream out(path);
            out << text;
            return static_cast<bool>(out.flush());
        };
        return write("/proc/self/setgroups", "deny") &&
               write("/proc/self/uid_map", "0 " + std::to_string(uid) + " 1") &&
               write("/proc/self/gid_map", "0 " + std::to_string(gid) + " 1");
    }

    std::filesystem::path folder_;
    bool mounted_ = false;
};
