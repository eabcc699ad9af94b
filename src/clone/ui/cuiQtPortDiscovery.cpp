/*
 * Lists the serial ports Qt sees. Each path gets its number from the port table, and ports are
 * skipped when the table has none left. Each port is named by its description or its manufacturer
 * followed by the port name. Then the table's entries are added, the list is sorted by number and
 * the by-id links are attached.
 */
#include "clone/ui/cuiQtPortDiscovery.h"

#include <QSerialPortInfo>

#include "clone/cmcPortTable.h"
#include "sheet/ui/cuiCellStyle.h"

std::vector<cmcPortInfo> cuiQtPortDiscovery::List() {
  std::vector<cmcPortInfo> ports;
  for (const QSerialPortInfo& info : QSerialPortInfo::availablePorts()) {
    const std::string path = cuiCellStyle::Bytes(info.systemLocation());
    const int number = table_.NumberFor(path);
    if (number == 0) continue;  // every number is taken
    QString name = info.description().trimmed();
    if (name.isEmpty()) name = info.manufacturer().trimmed();
    // With neither a description nor a manufacturer, the name stays empty.
    if (!name.isEmpty()) name += QStringLiteral(" (%1)").arg(info.portName());
    ports.push_back({number, path, cuiCellStyle::Bytes(name), {}});
  }
  AddTableEntries(table_, ports);
  SortByNumber(ports);
  AddLinks(ports, byIdDir_);
  return ports;
}
