/*
 * Turns a failed, vanished or silent serial port into the paragraphs of a message. Explain chooses
 * by the error's kind. A permission error on a node that still exists goes to Permission alone;
 * any other error gives the error's own cause text first, then Braille for NotFound, or Holders
 * and ModemManager for Busy. Each helper appends to the same out vector, so the order of calls is
 * the order of paragraphs. The facts come from the cmcPortSystem passed in, and the wording comes
 * from texts_ through Text.
 */
#include "clone/cmcPortDiagnosis.h"

#include <utility>

#include "clone/cmcPortSystem.h"
#include "overlay/cmcTextUtil.h"

namespace {

// Everything after the last slash, or the whole path when it has none: "/dev/ttyUSB0" gives
// "ttyUSB0".
std::string BaseName(const std::string& path) {
  const size_t slash = path.rfind('/');
  return slash == std::string::npos ? path : path.substr(slash + 1);
}

// The kernel's name of a device: the name of the node a link leads to.
std::string KernelName(const std::string& path) {
  // When RealPath is empty (the link leads nowhere), the name of the path itself is used instead.
  const std::string real = cmcPortSystem::RealPath(path);
  return BaseName(real.empty() ? path : real);
}

// Devices of the USB-serial families, by their kernel names or the rule's stable names.
bool IsUsbSerial(const std::string& path) {
  // The prefixes are tested on the last component only, but the by-id/by-path test looks at the
  // whole path, because the names of those links carry no tty prefix.
  const std::string name = BaseName(path);
  return name.starts_with("ttyUSB") || name.starts_with("ttyACM") || name.starts_with("rx93kit-") ||
         path.find("/serial/by-") != std::string::npos;
}

// Octal 060 is the group read bit (040) and the group write bit (020); the mask test needs both to
// be set.
constexpr unsigned kGroupReadWrite = 060;

}  // namespace

// system_ is kept as a reference, not a copy.
cmcPortDiagnosis::cmcPortDiagnosis(const cmcPortSystem& system, std::string shippedRule, TextLookup texts)
    : system_(system), shippedRule_(std::move(shippedRule)), texts_(std::move(texts)) {}

// texts_ gives the format for the key and line, and cmcFillPlaceholders fills its placeholders
// from values in order.
std::string cmcPortDiagnosis::Text(const char* key, std::vector<std::string> values, int line) const {
  return cmcFillPlaceholders(texts_(key, line), values);
}

std::string cmcPortDiagnosis::RuleCommand() const {
  // With no shipped copy, the command names kSourceRule.
  return Text("GI_Mess_PortDiag_RuleCommand", {shippedRule_.empty() ? std::string(kSourceRule) : shippedRule_});
}

std::string cmcPortDiagnosis::Join(const std::vector<std::string>& paragraphs) {
  std::string text;
  // The separator goes only before a paragraph that follows non-empty text: {"a","b"} gives
  // "a\n\nb", and an empty vector gives "".
  for (const std::string& p : paragraphs) text += (text.empty() ? "" : "\n\n") + p;
  return text;
}

std::vector<std::string> cmcPortDiagnosis::Explain(const cmcPortError& error) const {
  std::vector<std::string> out;
  const std::string& path = error.Path();
  // Only a node that still exists can be examined; Permission's paragraphs then replace the
  // error's own cause text.
  if (error.GetKind() == cmcPortError::Kind::NoPermission && system_.Stat(path).exists) {
    Permission(path, out);
    return out;
  }
  // cmcPortError looks texts up by key alone, so the lambda fixes the line to 0; an empty cause
  // (Kind::None) adds no paragraph.
  const std::string cause = error.Text([this](const std::string& key) { return texts_(key, 0); });
  if (!cause.empty()) out.push_back(cause);
  // A device that cannot be examined (gone meanwhile, or not a file) still has the rule.
  if (error.GetKind() == cmcPortError::Kind::NoPermission)
    out.push_back(Text("GI_Mess_PortDiag_InstallRule") + "\n" + RuleCommand());
  if (error.GetKind() == cmcPortError::Kind::NotFound) Braille(path, out);
  if (error.GetKind() == cmcPortError::Kind::Busy) {
    Holders(path, out);
    ModemManager(path, out);
  }
  return out;
}

std::vector<std::string> cmcPortDiagnosis::ExplainVanished(const std::string& path) const {
  std::vector<std::string> out;
  Braille(path, out);
  return out;
}

std::vector<std::string> cmcPortDiagnosis::ExplainSilence(const std::string& path) const {
  std::vector<std::string> out;
  ModemManager(path, out);
  return out;
}

void cmcPortDiagnosis::Permission(const std::string& path, std::vector<std::string>& out) const {
  const cmcPortSystem::Node node = system_.Stat(path);
  const std::string group = cmcPortSystem::GroupName(node.gid);
  const cmcPortSystem::User& user = system_.GetUser();
  const bool inGroup = system_.InSessionGroup(node.gid);
  // In the group means the group's mode bits deny access, which needs a different message; the
  // values are path, owner, group, mode text and user, in that order.
  out.push_back(Text(inGroup ? "GI_Mess_PortDiag_GroupMayNot" : "GI_Mess_PortDiag_Permission",
                     {path, cmcPortSystem::UserName(node.uid), group, cmcPortSystem::ModeText(node.mode), user.name}));
  // Joining root's group is no advice, nor a group that may not read and write.
  const bool groupGrants = node.gid != 0 && (node.mode & kGroupReadWrite) == kGroupReadWrite;
  // A group that is in the account but not in the session was joined after the login began; only a
  // new login helps, so no other advice follows.
  if (groupGrants && !inGroup && system_.InAccountGroup(node.gid)) {
    out.push_back(Text("GI_Mess_PortDiag_Relogin", {group}));
    return;
  }
  // A rule that is installed but still denies access: the USB id shows which adapter the rule must
  // match, and "?" stands in when the id is unknown.
  const std::string installed = system_.InstalledRule(kRuleName);
  if (!installed.empty()) {
    const std::string id = system_.UsbId(path);
    out.push_back(Text("GI_Mess_PortDiag_RuleInstalled", {installed, id.empty() ? "?" : id}));
  } else {
    // The wording depends on whether joining the group would also give access.
    out.push_back(Text(groupGrants ? "GI_Mess_PortDiag_InstallRule" : "GI_Mess_PortDiag_InstallRuleOnly") + "\n" +
                  RuleCommand());
  }
  // Advice to join the group follows the rule advice. It is given only when the group grants
  // access and the user is in neither list, since the account case returned above.
  if (groupGrants && !inGroup) out.push_back(Text("GI_Mess_PortDiag_JoinGroup", {group, user.name}));
}

void cmcPortDiagnosis::Braille(const std::string& path, std::vector<std::string>& out) const {
  if (!IsUsbSerial(path)) return;
  // brltty counts when it is running, or when any rule file carrying its name is installed.
  const bool running = !system_.ProcessesNamed("brltty").empty();
  if (!running && !system_.AnyRuleNamed("brltty")) return;
  out.push_back(Text("GI_Mess_PortDiag_Braille", {texts_("GI_Mess_PortDiag_BrailleState", running ? 1 : 0)}));
}

void cmcPortDiagnosis::Holders(const std::string& path, std::vector<std::string>& out) const {
  const std::vector<cmcPortSystem::Holder> holders = system_.Holders(path);
  // An empty list means nothing this user can see holds the device, so the paragraph only names
  // the path.
  if (holders.empty()) {
    out.push_back(Text("GI_Mess_PortDiag_HolderUnknown", {path}));
    return;
  }
  std::string names;
  // Holders are joined with ", ", each formatted with its name (or "?") and pid.
  for (const auto& holder : holders)
    names += (names.empty() ? "" : ", ") +
             Text("GI_Mess_PortDiag_Process", {holder.name.empty() ? "?" : holder.name, std::to_string(holder.pid)});
  out.push_back(Text("GI_Mess_PortDiag_Holders", {names}));
}

void cmcPortDiagnosis::ModemManager(const std::string& path, std::vector<std::string>& out) const {
  // ModemManager probes ACM devices only; a stable link is judged by the device it names.
  if (!KernelName(path).starts_with("ttyACM")) return;
  // No advice while ModemManager is not running, or when udev marks the device as ignored.
  if (system_.ProcessesNamed("ModemManager").empty() || system_.IgnoredByModemManager(path)) return;
  const std::string installed = system_.InstalledRule(kRuleName);
  // Without the rule installed, the paragraph carries the install command; with it installed, the
  // paragraph shows the installed path and the adapter's id.
  if (installed.empty()) {
    out.push_back(Text("GI_Mess_PortDiag_ModemManager") + "\n" + RuleCommand());
  } else {
    const std::string id = system_.UsbId(path);
    out.push_back(Text("GI_Mess_PortDiag_ModemManagerRule", {installed, id.empty() ? "?" : id}));
  }
}
