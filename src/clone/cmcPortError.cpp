/*
 * Classifies an errno into a Kind and builds the text of the cause. For NoPermission, the
 * constructor records the owning group of the node and whether that group may read and write it.
 * Text then chooses the key from the kind and that flag, and fills %1 and %2 from the port, the
 * path, the group or strerror.
 */
#include "clone/cmcPortError.h"

#include <grp.h>
#include <sys/stat.h>

#include <cerrno>
#include <cstring>
#include <utility>

#include "overlay/cmcTextUtil.h"

cmcPortError::cmcPortError(Kind kind, int port, std::string path, int sysError)
    : kind_(kind), port_(port), path_(std::move(path)), sysError_(sysError) {
  // These are taken when the error is built, so the text describes the node as it was when the
  // open failed.
  if (kind_ == Kind::NoPermission) {
    group_ = OwningGroup(path_);
    groupGrants_ = GroupGrantsAccess(path_);
  }
}

bool cmcPortError::GroupGrantsAccess(const std::string& path) {
  struct stat info {};
  // A node that cannot be stat'ed counts as granting, so the ordinary NoPermission key is used.
  if (::stat(path.c_str(), &info) != 0) return true;
  // The root group (gid 0) never counts, and both read and write bits are needed.
  return info.st_gid != 0 && (info.st_mode & S_IRGRP) && (info.st_mode & S_IWGRP);
}

// An errno of 0 gives None; any code not listed gives Failed.
cmcPortError::Kind cmcPortError::Classify(int sysError) {
  switch (sysError) {
    case 0:
      return Kind::None;
    case ENOENT:
    case ENODEV:  // a device node without a driver
    case ENXIO:   // a device node without hardware
    case ENOTDIR:
      return Kind::NotFound;
    case EACCES:
    case EPERM:
    case EROFS:
      return Kind::NoPermission;
    case EBUSY:
      return Kind::Busy;
    default:
      return Kind::Failed;
  }
}

std::string cmcPortError::OwningGroup(const std::string& path) {
  struct stat info {};
  // When the node cannot be stat'ed, "dialout" is reported as the group.
  if (::stat(path.c_str(), &info) != 0) return "dialout";
  // getgrgid_r with a buffer large enough for groups with many members.
  std::string buffer(16384, '\0');
  struct group entry {};
  struct group* found = nullptr;
  if (::getgrgid_r(info.st_gid, &entry, buffer.data(), buffer.size(), &found) == 0 && found && found->gr_name)
    return found->gr_name;
  // A group with no name in the database is shown as its number.
  return std::to_string(info.st_gid);
}

const char* cmcPortError::TextKey(Kind kind) {
  switch (kind) {
    case Kind::None:
      return nullptr;
    case Kind::NoDevice:
      return "GI_Mess_PortErr_NoDevice";
    case Kind::NotFound:
      return "GI_Mess_PortErr_NotFound";
    case Kind::NoPermission:
      return "GI_Mess_PortErr_NoPermission";
    case Kind::Busy:
      return "GI_Mess_PortErr_Busy";
    case Kind::BadSettings:
      return "GI_Mess_PortErr_Settings";
    case Kind::Failed:
      return "GI_Mess_PortErr_Failed";
  }
  // Reached only for a value outside the enumerators.
  return nullptr;
}

std::string cmcPortError::Text(const TextLookup& texts) const {
  // A permission error whose group would not grant access uses kNoAccessKey.
  const char* key = kind_ == Kind::NoPermission && !groupGrants_ ? kNoAccessKey : TextKey(kind_);
  if (!key) return {};
  // %1 is the port number for NoDevice and the quoted path otherwise; %2 is the group for
  // NoPermission, strerror's text for Failed, and empty for every other kind.
  const std::string first = kind_ == Kind::NoDevice ? std::to_string(port_) : cmcQuoted(path_);
  const std::string second = kind_ == Kind::NoPermission ? group_
                             : kind_ == Kind::Failed     ? std::string(std::strerror(sysError_))
                                                         : std::string();
  const std::string format = texts(key);
  std::string out;
  for (std::size_t i = 0; i < format.size(); ++i) {
    // Only "%1" and "%2" are replaced; any other "%" is copied, so "%12" gives the first value
    // followed by "2", and a trailing "%" stays.
    if (format[i] == '%' && i + 1 < format.size() && (format[i + 1] == '1' || format[i + 1] == '2')) {
      out += format[i + 1] == '1' ? first : second;
      ++i;
    } else {
      out += format[i];
    }
  }
  return out;
}
