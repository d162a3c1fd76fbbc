/*
 * Registers the calendar picker in the shared class registry under its ProgId and ClassId, with a
 * factory that makes a new CalendarPicker, held in a shared pointer, on each request.
 */
#include "controls/Bellwick/RegisterBellwick.h"

#include "controls/Bellwick/CalendarPicker.h"
#include "platform/component/ClassRegistry.h"

#include <memory>

namespace bellwick {

void RegisterBellwick()
{
    com::ClassRegistry::instance().registerClass(CalendarPicker::ProgId, CalendarPicker::ClassId,
                                                 [] { return std::make_shared<CalendarPicker>(); });
}

}  // namespace bellwick
