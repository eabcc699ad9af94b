/*
 * Reads what Linux shows about a device and its surroundings under the folders in Roots: /proc for
 * processes, locks and descriptors, sysfs for USB ids, and the udev data and rule folders. Static
 * helpers resolve paths and the names of users and groups. Current uses the default Roots and the
 * effective user; CurrentUser collects that user's session groups and account groups.
 */
#include "clone/cmcPortSystem.h"

#include <dirent.h>
#include <grp.h>
#include <pwd.h>
#include <sys/stat.h>
#include <sys/sysmacros.h>
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <sstream>

#include "overlay/cmcTextUtil.h"

namespace {

// An unreadable file gives an empty line; the line is trimmed.
std::string FirstLine(const std::string& path) {
  std::ifstream in(path);
  std::string line;
  std::getline(in, line);
  return cmcTrim(line);
}

std::string BaseName(const std::string& path) {
  const size_t slash = path.rfind('/');
  return slash == std::string::npos ? path : path.substr(slash + 1);
}

// The entries of a folder, "." and ".." left out; none when it cannot be read.
std::vector<std::string> Entries(const std::string& dir) {
  std::vector<std::string> names;
  if (DIR* d = ::opendir(dir.c_str())) {
    while (const dirent* entry = ::readdir(d)) {
      const std::string name = entry->d_name;
      if (name != "." && name != "..") names.push_back(name);
    }
    ::closedir(d);
  }
  // Sorting makes the order of results the same from run to run.
  std::sort(names.begin(), names.end());
  return names;
}

// Only all-digit, non-empty text counts, which leaves out /proc entries such as "self".
bool IsNumber(const std::string& text) {
  return !text.empty() && text.find_first_not_of("0123456789") == std::string::npos;
}

std::string ReadLink(const std::string& path) {
  char target[4096];
  // readlink does not add a terminator, so the string is built from the count. An error or an
  // empty target gives an empty string.
  const ssize_t n = ::readlink(path.c_str(), target, sizeof target - 1);
  return n > 0 ? std::string(target, static_cast<size_t>(n)) : std::string();
}

}  // namespace

std::string cmcPortSystem::RealPath(const std::string& path) {
  // With a null buffer, realpath allocates the result; it is released with free after copying.
  char* real = ::realpath(path.c_str(), nullptr);
  if (!real) return {};
  std::string resolved = real;
  std::free(real);
  return resolved;
}

cmcPortSystem cmcPortSystem::Current() { return cmcPortSystem(Roots{}, CurrentUser()); }

cmcPortSystem::User cmcPortSystem::CurrentUser() {
  User user;
  user.uid = ::geteuid();
  user.name = UserName(user.uid);
  // The effective gid comes first, followed by the supplementary groups, and duplicates are kept.
  user.sessionGroups.push_back(::getegid());
  // A count of 0 asks only for the number of supplementary groups.
  const int count = ::getgroups(0, nullptr);
  if (count > 0) {
    std::vector<gid_t> groups(static_cast<size_t>(count));
    const int n = ::getgroups(count, groups.data());
    for (int i = 0; i < n; ++i) user.sessionGroups.push_back(groups[static_cast<size_t>(i)]);
  }
  std::string buffer(16384, '\0');
  passwd entry{};
  passwd* found = nullptr;
  if (::getpwuid_r(user.uid, &entry, buffer.data(), buffer.size(), &found) == 0 && found) {
    int n = 64;
    std::vector<gid_t> groups(static_cast<size_t>(n));
    // getgrouplist returns -1 when 64 entries are too few and sets n to the count it needs; the
    // vector is resized and the call repeated.
    if (::getgrouplist(found->pw_name, found->pw_gid, groups.data(), &n) < 0 && n > 0) {
      groups.resize(static_cast<size_t>(n));
      ::getgrouplist(found->pw_name, found->pw_gid, groups.data(), &n);
    }
    // The loop is bounded by both n and the vector size.
    for (int i = 0; i < n && i < static_cast<int>(groups.size()); ++i)
      user.accountGroups.push_back(groups[static_cast<size_t>(i)]);
  } else {
    // Without a passwd entry, the account groups equal the session groups, so no group ever looks
    // joined only since login.
    user.accountGroups = user.sessionGroups;
  }
  return user;
}

cmcPortSystem::Node cmcPortSystem::Stat(const std::string& path) const {
  Node node;
  struct stat info {};
  // When stat fails, the Node has exists false and every field zero.
  if (::stat(path.c_str(), &info) != 0) return node;
  node.exists = true;
  node.mode = info.st_mode;
  node.uid = info.st_uid;
  node.gid = info.st_gid;
  node.device = info.st_dev;
  node.inode = info.st_ino;
  node.rdev = info.st_rdev;
  node.charDevice = S_ISCHR(info.st_mode);
  return node;
}

bool cmcPortSystem::InSessionGroup(unsigned gid) const {
  return std::find(user_.sessionGroups.begin(), user_.sessionGroups.end(), gid) != user_.sessionGroups.end();
}

bool cmcPortSystem::InAccountGroup(unsigned gid) const {
  return std::find(user_.accountGroups.begin(), user_.accountGroups.end(), gid) != user_.accountGroups.end();
}

std::string cmcPortSystem::GroupName(unsigned gid) {
  // A buffer large enough for groups with many members.
  std::string buffer(16384, '\0');
  group entry{};
  group* found = nullptr;
  if (::getgrgid_r(gid, &entry, buffer.data(), buffer.size(), &found) == 0 && found && found->gr_name)
    return found->gr_name;
  return std::to_string(gid);
}

std::string cmcPortSystem::UserName(unsigned uid) {
  std::string buffer(16384, '\0');
  passwd entry{};
  passwd* found = nullptr;
  if (::getpwuid_r(uid, &entry, buffer.data(), buffer.size(), &found) == 0 && found && found->pw_name)
    return found->pw_name;
  return std::to_string(uid);
}

std::string cmcPortSystem::ModeText(unsigned mode) {
  std::string text = S_ISCHR(mode) ? "c" : S_ISDIR(mode) ? "d" : S_ISLNK(mode) ? "l" : "-";
  const char* letters = "rwxrwxrwx";
  // Bit 8 is the owner's read bit, and the letters follow down to bit 0: a character device with
  // mode 0660 gives "crw-rw----".
  for (int bit = 8; bit >= 0; --bit) text += (mode >> bit & 1) ? letters[8 - bit] : '-';
  return text;
}

std::string cmcPortSystem::CommandName(int pid) const {
  return FirstLine(roots_.procDir + "/" + std::to_string(pid) + "/comm");
}

std::vector<int> cmcPortSystem::ProcessesNamed(const std::string& name) const {
  std::vector<int> pids;
  for (const std::string& entry : Entries(roots_.procDir))
    if (IsNumber(entry) && CommandName(std::stoi(entry)) == name) pids.push_back(std::stoi(entry));
  return pids;
}

std::vector<cmcPortSystem::Holder> cmcPortSystem::Holders(const std::string& path) const {
  std::vector<Holder> holders;
  // add keeps each pid once, at the place it was first found.
  const auto add = [&](int pid) {
    if (std::none_of(holders.begin(), holders.end(), [pid](const Holder& h) { return h.pid == pid; }))
      holders.push_back({pid, CommandName(pid)});
  };
  const Node node = Stat(path);
  if (node.exists) {
    // "1: FLOCK  ADVISORY  WRITE 2348 00:05:1117 0 EOF": the pid, then the file system's
    // major and minor number in hexadecimal and the inode.
    std::ifstream locks(roots_.procDir + "/locks");
    for (std::string line; std::getline(locks, line);) {
      std::istringstream fields(line);
      std::string previous, field;
      while (fields >> field) {
        unsigned major = 0, minor = 0;
        unsigned long long inode = 0;
        char tail = 0;
        // The field must have two colons and yield exactly three values with nothing after (the %c
        // finds no tail), and the field before it must be numeric (the pid). In the example, 2348
        // precedes "00:05:1117": major 0, minor 5, inode 1117.
        if (std::count(field.begin(), field.end(), ':') == 2 &&
            std::sscanf(field.c_str(), "%x:%x:%llu%c", &major, &minor, &inode, &tail) == 3 && IsNumber(previous)) {
          if (::makedev(major, minor) == node.device && inode == node.inode) add(std::stoi(previous));
          // Each line stops at its first such field, whether or not it matches the device.
          break;
        }
        previous = field;
      }
    }
  }
  // Open descriptors, of the processes this user may look into.
  const std::string real = RealPath(path);
  for (const std::string& entry : Entries(roots_.procDir)) {
    if (!IsNumber(entry)) continue;
    const std::string fdDir = roots_.procDir + "/" + entry + "/fd";
    for (const std::string& fd : Entries(fdDir)) {
      const std::string target = ReadLink(fdDir + "/" + fd);
      if (!target.empty() && (target == path || target == real)) {
        add(std::stoi(entry));
        // One matching descriptor is enough for each process.
        break;
      }
    }
  }
  return holders;
}

std::string cmcPortSystem::InstalledRule(const std::string& fileName) const {
  for (const std::string& dir : roots_.udevRuleDirs) {
    const std::string path = dir + "/" + fileName;
    // The first folder in Roots order wins, so /etc/udev/rules.d comes ahead of the library
    // folders.
    if (::access(path.c_str(), F_OK) == 0) return path;
  }
  return {};
}

bool cmcPortSystem::AnyRuleNamed(const std::string& part) const {
  for (const std::string& dir : roots_.udevRuleDirs)
    for (const std::string& name : Entries(dir))
      if (name.find(part) != std::string::npos && name.ends_with(".rules")) return true;
  return false;
}

bool cmcPortSystem::IgnoredByModemManager(const std::string& path) const {
  const Node node = Stat(path);
  if (!node.exists) return false;
  // The data file is named from the node's major and minor numbers, for example "c166:0" for rdev
  // 166,0.
  std::ifstream data(roots_.udevDataDir + "/c" + std::to_string(::major(node.rdev)) + ":" +
                     std::to_string(::minor(node.rdev)));
  for (std::string line; std::getline(data, line);)
    if (cmcTrim(line) == "E:ID_MM_DEVICE_IGNORE=1") return true;
  return false;
}

std::string cmcPortSystem::UsbId(const std::string& path) const {
  const std::string resolved = RealPath(path);
  const std::string name = BaseName(resolved.empty() ? path : resolved);
  // The adapter's USB device is one (ttyACM) or two (ttyUSB) levels above the tty's device.
  for (const char* up : {"/device/../", "/device/../../"}) {
    const std::string base = roots_.sysTtyDir + "/" + name + up;
    const std::string vendor = FirstLine(base + "idVendor");
    const std::string product = FirstLine(base + "idProduct");
    // Both ids must be readable; the first level that has both wins.
    if (!vendor.empty() && !product.empty()) return vendor + ":" + product;
  }
  return {};
}
