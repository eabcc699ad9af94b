#pragma once
// What Linux tells about a serial device and the programs around it, for the port
// diagnosis: the device node's owner, group and mode, the user's groups (those of this
// session and those of the account), the processes that hold the device (advisory locks
// in /proc/locks, open descriptors in /proc/PID/fd), processes by name, the udev rules
// installed, what the udev database says of the device and the USB ids behind it. Every
// folder is a parameter and the user is a value, so tests build a fake tree.
#include <string>
#include <utility>
#include <vector>

class cmcPortSystem {
 public:
  struct Roots {
    std::string procDir = "/proc";
    std::string sysTtyDir = "/sys/class/tty";
    std::string udevDataDir = "/run/udev/data";
    std::vector<std::string> udevRuleDirs = {"/etc/udev/rules.d", "/run/udev/rules.d", "/usr/lib/udev/rules.d",
                                             "/lib/udev/rules.d"};
  };

  struct User {
    unsigned uid = 0;
    std::string name;
    // The groups this process runs with, and those the group database gives the
    // account now: a group joined after the session began is only in the second.
    std::vector<unsigned> sessionGroups;
    std::vector<unsigned> accountGroups;
  };

  struct Node {
    bool exists = false;
    unsigned mode = 0;  // the permission bits and the file type, as stat gives them
    unsigned uid = 0;
    unsigned gid = 0;
    unsigned long long device = 0;  // the file system's device: the first field of /proc/locks
    unsigned long long inode = 0;
    unsigned long long rdev = 0;  // a device node's own number
    bool charDevice = false;
  };

  struct Holder {
    int pid = 0;
    std::string name;  // the process's command name
  };

  cmcPortSystem(Roots roots, User user) : roots_(std::move(roots)), user_(std::move(user)) {}
  // The real folders and the user this process runs as.
  static cmcPortSystem Current();
  static User CurrentUser();

  const User& GetUser() const { return user_; }
  const Roots& GetRoots() const { return roots_; }

  Node Stat(const std::string& path) const;
  bool InSessionGroup(unsigned gid) const;
  bool InAccountGroup(unsigned gid) const;
  // The name of a group or a user; its number when it has none.
  static std::string GroupName(unsigned gid);
  static std::string UserName(unsigned uid);
  // "crw-rw----" for a mode.
  static std::string ModeText(unsigned mode);
  // The path with every link resolved; empty when it leads nowhere.
  static std::string RealPath(const std::string& path);

  // The processes whose command name is name.
  std::vector<int> ProcessesNamed(const std::string& name) const;
  // The processes holding the device: those with an advisory lock on it, then those
  // with it open that this user may see; each once.
  std::vector<Holder> Holders(const std::string& path) const;
  // The path of an installed udev rule file with this name; empty when none.
  std::string InstalledRule(const std::string& fileName) const;
  // Whether an installed udev rule file's name contains the text.
  bool AnyRuleNamed(const std::string& part) const;
  // Whether the udev database marks the device for ModemManager to leave alone.
  bool IgnoredByModemManager(const std::string& path) const;
  // "vvvv:pppp", the USB vendor and product of the device's adapter; empty when unknown.
  std::string UsbId(const std::string& path) const;

 private:
  std::string CommandName(int pid) const;

  Roots roots_;
  User user_;
};
