// The port diagnosis over a fake system: a temporary folder stands for /dev, /proc,
// /sys/class/tty, the udev rule folders and the udev database, and the user is a value.
// Each case names the cause Linux shows and checks that the message names it and its
// remedy; a real EACCES from a pseudo-terminal of mode 000 gives the permission message.
#include <fcntl.h>
#include <grp.h>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <sys/sysmacros.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "clone/cmcPortDiagnosis.h"
#include "clone/cmcPortSystem.h"
#include "clone/cmcPosixSerial.h"
#include "clone/cmcPtyPair.h"
#include "overlay/cmcGTex.h"
#include "support/TempDir.h"

namespace fs = std::filesystem;

namespace {

using Kind = cmcPortError::Kind;

bool Has(const std::string& text, const std::string& part) { return text.find(part) != std::string::npos; }

// A fake /dev, /proc, /sys/class/tty, udev rule folder and udev database under a
// temporary folder, and a user who is in none of the device's groups.
class FakeSystem {
 public:
  FakeSystem() {
    for (const char* dir : {"dev", "proc", "sys", "rules", "udevdata"}) fs::create_directories(root_.Dir() + dir);
    user_.uid = 4321;
    user_.name = "dealer";
    user_.sessionGroups = {4321};
    user_.accountGroups = {4321};
    overlay_.SetFile(std::string(RX93_BIN_DIR) + "/RX93KITD_ENG.OVL");
  }

  std::string Dev(const std::string& name) const { return root_.Dir() + "dev/" + name; }
  // A device node stand-in: a file with the mode, in the group (the test's own when -1).
  std::string Node(const std::string& name, mode_t mode, int gid = -1) {
    const std::string path = Dev(name);
    std::ofstream(path).put('\0');
    ::chmod(path.c_str(), mode);
    if (gid >= 0 && ::chown(path.c_str(), static_cast<uid_t>(-1), static_cast<gid_t>(gid)) != 0) gidRefused_ = true;
    return path;
  }
  void Process(int pid, const std::string& name) {
    fs::create_directories(Proc(pid));
    std::ofstream(Proc(pid) + "/comm") << name << "\n";
  }
  void HoldOpen(int pid, const std::string& name, const std::string& path) {
    Process(pid, name);
    fs::create_directories(Proc(pid) + "/fd");
    fs::create_symlink(path, Proc(pid) + "/fd/5");
  }
  // A line of /proc/locks for an advisory lock the process holds on the file.
  void Lock(int pid, const std::string& name, const std::string& path) {
    Process(pid, name);
    struct stat info {};
    ::stat(path.c_str(), &info);
    char line[160];
    std::snprintf(line, sizeof line, "1: FLOCK  ADVISORY  WRITE %d %02x:%02x:%llu 0 EOF\n", pid, ::major(info.st_dev),
                  ::minor(info.st_dev), static_cast<unsigned long long>(info.st_ino));
    std::ofstream(root_.Dir() + "proc/locks", std::ios::app) << line;
  }
  void Rule(const std::string& name) { std::ofstream(root_.Dir() + "rules/" + name) << "# rule\n"; }
  // The udev database's entry of a device node stand-in (a file: device number 0:0).
  void UdevData(const std::string& line) { std::ofstream(root_.Dir() + "udevdata/c0:0") << line << "\n"; }
  // The sysfs entry of a tty on a USB adapter with the vendor and product ids.
  void UsbTty(const std::string& name, const std::string& vendor, const std::string& product) {
    const std::string usb = root_.Dir() + "sys/usb1/";
    fs::create_directories(usb + "1-1:1.0/" + name);
    std::ofstream(usb + "idVendor") << vendor << "\n";
    std::ofstream(usb + "idProduct") << product << "\n";
    fs::create_directories(root_.Dir() + "sys/" + name);
    fs::create_directory_symlink(usb + "1-1:1.0/" + name, root_.Dir() + "sys/" + name + "/device");
  }

  cmcPortSystem System() const {
    cmcPortSystem::Roots roots;
    roots.procDir = root_.Dir() + "proc";
    roots.sysTtyDir = root_.Dir() + "sys";
    roots.udevDataDir = root_.Dir() + "udevdata";
    roots.udevRuleDirs = {root_.Dir() + "rules"};
    return cmcPortSystem(roots, user_);
  }
  std::string Explain(Kind kind, const std::string& path, int error) {
    const cmcPortSystem system = System();
    return cmcPortDiagnosis::Join(Diagnosis(system).Explain(cmcPortError(kind, 7, path, error)));
  }
  std::string Silence(const std::string& path) {
    const cmcPortSystem system = System();
    return cmcPortDiagnosis::Join(Diagnosis(system).ExplainSilence(path));
  }
  cmcPortDiagnosis Diagnosis(const cmcPortSystem& system) {
    return cmcPortDiagnosis(system, kShippedRule, [this](const std::string& key, int line) {
      const std::string text = overlay_.GetLine(key, line);
      EXPECT_FALSE(text.empty()) << key << " line " << line;
      return text;
    });
  }
  std::string Text(const char* key, int line = 0) { return overlay_.GetLine(key, line); }

  static constexpr const char* kShippedRule = "/opt/rx93kit/60-rx93kit.rules";
  cmcPortSystem::User user_;
  bool gidRefused_ = false;

 private:
  std::string Proc(int pid) const { return root_.Dir() + "proc/" + std::to_string(pid); }

  TempDir root_;
  cmcGTex overlay_;
};

// A group the test may give a file: one of its own that is not root's when it is not
// root, dialout (or an unnamed number) when it is.
int ForeignGroup() {
  if (::geteuid() != 0) return static_cast<int>(::getegid());
  const group* dialout = ::getgrnam("dialout");
  return dialout ? static_cast<int>(dialout->gr_gid) : 54321;
}

TEST(cmcPortDiagnosis, APermissionRefusedNamesTheGroupTheModeAndTheRemedies) {
  const int gid = ForeignGroup();
  if (gid == 0) GTEST_SKIP() << "no group other than root's to give the device";
  const std::string group = cmcPortSystem::GroupName(static_cast<unsigned>(gid));
  struct Case {
    const char* name;
    mode_t mode;
    bool groupOfRoot;
    bool inAccountOnly;  // joined after the session began
    bool ruleInstalled;
    std::vector<std::string> present;
    std::vector<std::string> absent;
  };
  const std::string command = "sudo install -m 644 /opt/rx93kit/60-rx93kit.rules /etc/udev/rules.d/";
  const std::string join = "sudo usermod -aG " + group + " dealer";
  const Case cases[] = {
      {"the group may use it",
       0660,
       false,
       false,
       false,
       {"the group " + group + " (-rw-rw----)", "your user dealer is not in that group", command, join},
       {}},
      {"only the owner may use it", 0600, false, false, false, {"(-rw-------)", command}, {"usermod"}},
      {"root's group", 0660, true, false, false, {"the group root", command}, {"usermod"}},
      {"the group was joined after the login",
       0660,
       false,
       true,
       false,
       {"log out and in again", group},
       {"usermod", command}},
      {"the rule is installed",
       0660,
       false,
       false,
       true,
       {"rules/60-rx93kit.rules is installed", "USB ID 1a86:7523"},
       {command}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    FakeSystem fake;
    const std::string path = fake.Node("ttyUSB0", c.mode, c.groupOfRoot ? 0 : gid);
    // Only root gives a file to root's group.
    if (fake.gidRefused_) continue;
    fake.UsbTty("ttyUSB0", "1a86", "7523");
    if (c.inAccountOnly) fake.user_.accountGroups.push_back(static_cast<unsigned>(gid));
    if (c.ruleInstalled) fake.Rule("60-rx93kit.rules");
    const std::string text = fake.Explain(Kind::NoPermission, path, EACCES);
    EXPECT_TRUE(text.starts_with("You may not open " + path)) << text;
    for (const std::string& part : c.present) EXPECT_TRUE(Has(text, part)) << part << "\n" << text;
    for (const std::string& part : c.absent) EXPECT_FALSE(Has(text, part)) << part << "\n" << text;
  }
}

// A device that is gone: where the braille display service runs or is installed, the
// message says that it takes USB-serial cables and how to stop it.
TEST(cmcPortDiagnosis, AVanishedCableNamesTheBrailleServiceWhereItIs) {
  struct Case {
    const char* name;
    const char* device;
    bool running;
    bool ruleInstalled;
    const char* state;  // of the braille text; nullptr: none
  };
  const Case cases[] = {
      {"running", "ttyUSB0", true, false, "running"},
      {"installed", "ttyACM1", false, true, "installed"},
      {"absent", "ttyUSB0", false, false, nullptr},
      {"not a USB-serial device", "ttyS0", true, true, nullptr},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    FakeSystem fake;
    if (c.running) fake.Process(77, "brltty");
    if (c.ruleInstalled) fake.Rule("85-brltty.rules");
    const std::string path = fake.Dev(c.device);  // never made: gone
    const std::string text = fake.Explain(Kind::NotFound, path, ENOENT);
    EXPECT_TRUE(text.starts_with("The serial device " + path + " does not exist")) << text;
    EXPECT_EQ(Has(text, "sudo systemctl mask brltty-udev.service"), c.state != nullptr) << text;
    if (c.state) {
      EXPECT_TRUE(Has(text, std::string("which is ") + c.state + " on this computer")) << text;
    }
    const cmcPortSystem system = fake.System();
    EXPECT_EQ(fake.Diagnosis(system).ExplainVanished(path).size(), c.state ? 1u : 0u);
  }
}

// A device in use: the programs that hold it by an advisory lock or an open descriptor,
// by name and number; when Linux names none, how root finds out.
TEST(cmcPortDiagnosis, ABusyDeviceNamesWhatHoldsIt) {
  struct Case {
    const char* name;
    bool lock;
    bool open;
    std::vector<std::string> present;
  };
  const Case cases[] = {
      {"locked", true, false, {"held by minicom (process 4242): close that program"}},
      {"open", false, true, {"held by screen (process 4243)"}},
      {"both", true, true, {"minicom (process 4242), screen (process 4243)"}},
      {"nothing tells", false, false, {"fuser -v "}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    FakeSystem fake;
    const std::string path = fake.Node("ttyUSB0", 0660);
    const std::string other = fake.Node("ttyUSB1", 0660);
    fake.Lock(4000, "getty", other);  // another device's lock names no holder of this one
    if (c.lock) fake.Lock(4242, "minicom", path);
    if (c.open) fake.HoldOpen(4243, "screen", path);
    const std::string text = fake.Explain(Kind::Busy, path, EBUSY);
    EXPECT_TRUE(text.starts_with("The serial device " + path + " is in use")) << text;
    for (const std::string& part : c.present) EXPECT_TRUE(Has(text, part)) << part << "\n" << text;
    EXPECT_FALSE(Has(text, "getty")) << text;
  }
}

// ModemManager probes ACM devices when they appear: a device that opened but did not
// answer, or is busy, names it, unless the udev database marks the device for it to
// leave alone.
TEST(cmcPortDiagnosis, ModemManagerProbingAnAcmDeviceIsNamedWithTheRule) {
  struct Case {
    const char* name;
    const char* device;
    bool running;
    bool ignored;
    bool ruleInstalled;
    const char* expected;  // nullptr: nothing to say
  };
  const Case cases[] = {
      {"probing", "ttyACM0", true, false, false, "sudo install -m 644 /opt/rx93kit/60-rx93kit.rules"},
      {"the rule misses the chip", "ttyACM0", true, false, true, "(USB ID 1a86:55d4)"},
      {"marked to be left alone", "ttyACM0", true, true, false, nullptr},
      {"not running", "ttyACM0", false, false, false, nullptr},
      {"not an ACM device", "ttyUSB0", true, false, false, nullptr},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    FakeSystem fake;
    const std::string path = fake.Node(c.device, 0660);
    fake.UsbTty(c.device, "1a86", "55d4");
    if (c.running) fake.Process(600, "ModemManager");
    if (c.ignored) fake.UdevData("E:ID_MM_DEVICE_IGNORE=1");
    if (c.ruleInstalled) fake.Rule("60-rx93kit.rules");
    const std::string silence = fake.Silence(path);
    if (c.expected) {
      EXPECT_TRUE(silence.starts_with("ModemManager is running")) << silence;
      EXPECT_TRUE(Has(silence, c.expected)) << silence;
      EXPECT_TRUE(Has(fake.Explain(Kind::Busy, path, EBUSY), "ModemManager is running"));
    } else {
      EXPECT_EQ(silence, "");
    }
  }
}

// The real thing: a pseudo-terminal nobody may open. Root opens anything, so as root a
// child process gives up root before it tries.
TEST(cmcPortDiagnosis, ARealPermissionRefusalGivesThePermissionMessage) {
  cmcPtyPair pty;
  ASSERT_TRUE(pty.Ok());
  ASSERT_EQ(::chmod(pty.SlavePath().c_str(), 0), 0);
  int pipe[2];
  ASSERT_EQ(::pipe(pipe), 0);
  const pid_t child = ::fork();
  if (child == 0) {
    ::close(pipe[0]);
    if (::geteuid() == 0 && (::setgroups(0, nullptr) != 0 || ::setgid(65534) != 0 || ::setuid(65534) != 0)) ::_exit(2);
    cmcPosixSerial device;
    const int error = device.Open(pty.SlavePath());
    cmcGTex overlay;
    overlay.SetFile(std::string(RX93_BIN_DIR) + "/RX93KITD_ENG.OVL");
    const cmcPortSystem system = cmcPortSystem::Current();
    const cmcPortDiagnosis diagnosis(
        system, "/opt/rx93kit/60-rx93kit.rules",
        [&overlay](const std::string& key, int line) { return overlay.GetLine(key, line); });
    const std::string text = std::to_string(error) + "\n" +
                             cmcPortDiagnosis::Join(diagnosis.Explain(
                                 cmcPortError(cmcPortError::Classify(error), 7, pty.SlavePath(), error)));
    const bool written = ::write(pipe[1], text.data(), text.size()) == static_cast<ssize_t>(text.size());
    ::_exit(written ? 0 : 3);
  }
  ::close(pipe[1]);
  std::string text;
  char buffer[4096];
  for (ssize_t n; (n = ::read(pipe[0], buffer, sizeof buffer)) > 0;) text.append(buffer, static_cast<size_t>(n));
  ::close(pipe[0]);
  int status = 0;
  ASSERT_EQ(::waitpid(child, &status, 0), child);
  ASSERT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << "the child could not give up root";
  const std::string errorLine = text.substr(0, text.find('\n'));
  EXPECT_EQ(errorLine, std::to_string(EACCES));
  const std::string message = text.substr(text.find('\n') + 1);
  EXPECT_TRUE(message.starts_with("You may not open " + pty.SlavePath())) << message;
  EXPECT_TRUE(Has(message, "(c---------)")) << message;
  EXPECT_TRUE(Has(message, "sudo install -m 644 /opt/rx93kit/60-rx93kit.rules /etc/udev/rules.d/")) << message;
  EXPECT_FALSE(Has(message, "usermod")) << "a group that may not read and write is no advice: " << message;
}

TEST(cmcPortSystem, ModeTextAsLsShowsIt) {
  EXPECT_EQ(cmcPortSystem::ModeText(S_IFCHR | 0660), "crw-rw----");
  EXPECT_EQ(cmcPortSystem::ModeText(S_IFREG | 0640), "-rw-r-----");
  EXPECT_EQ(cmcPortSystem::ModeText(S_IFCHR), "c---------");
}

}  // namespace
