#pragma once
// Why a serial port did not open or does not answer, as far as Linux tells, and what the
// user can do about it, as the paragraphs of a message: a device the user may not open
// (its owner, group and mode; the udev rule that comes with the program and the one
// command that installs it, or the group to join, or the new login a group joined
// lately needs), a device that is gone (and the braille display service that takes
// USB-serial cables the moment they appear), a device in use (the programs that hold
// it, where Linux names them) and ModemManager probing ttyACM devices.
#include <functional>
#include <string>
#include <vector>

#include "clone/cmcPortError.h"

class cmcPortSystem;

class cmcPortDiagnosis {
 public:
  // The file name of the udev rule that comes with the program.
  static constexpr const char* kRuleName = "60-rx93kit.rules";
  // Where a source tree keeps the rule, named when the program's own copy is not found.
  static constexpr const char* kSourceRule = "data/linux/60-rx93kit.rules";

  // Line n of an overlay key.
  using TextLookup = std::function<std::string(const std::string& key, int line)>;

  // shippedRule: the program's copy of the rule (beside it, or where it was installed);
  // empty when it has none. The system is not owned and must outlive the object.
  cmcPortDiagnosis(const cmcPortSystem& system, std::string shippedRule, TextLookup texts);

  // After a failed open: the cause first, then what to do.
  std::vector<std::string> Explain(const cmcPortError& error) const;
  // After a device that opened but did not answer: what may stand in the way; nothing
  // when nothing is found.
  std::vector<std::string> ExplainSilence(const std::string& path) const;
  // After a device that appeared and disappeared again at once: what takes it.
  std::vector<std::string> ExplainVanished(const std::string& path) const;

  // The command that installs the rule, for the path of the program's copy.
  std::string RuleCommand() const;
  // The paragraphs, an empty line between them.
  static std::string Join(const std::vector<std::string>& paragraphs);

 private:
  std::string Text(const char* key, std::vector<std::string> values = {}, int line = 0) const;
  void Permission(const std::string& path, std::vector<std::string>& out) const;
  void Braille(const std::string& path, std::vector<std::string>& out) const;
  void Holders(const std::string& path, std::vector<std::string>& out) const;
  void ModemManager(const std::string& path, std::vector<std::string>& out) const;

  const cmcPortSystem& system_;
  std::string shippedRule_;
  TextLookup texts_;
};
