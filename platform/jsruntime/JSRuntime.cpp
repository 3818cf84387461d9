/*
 * Only traces whether an application was passed; nothing is prepared.
 */
#include "jsruntime/JSRuntime.h"

#include "foundation/Trace.h"

void JSRuntime::prepareApplication(const std::shared_ptr<UIApplication>& application) {
    Trace::line("jsruntime", application ? "application prepared" : "application prepared without application");
}
