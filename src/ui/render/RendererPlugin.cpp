// The list renderer as a plug-in (the library kielwasser-render), for kielwasser-cli: the tool links
// no Qt and loads this library only for the verbs that write printed lists.
#include "shell/PluginInterface.h"
#include "ui/render/QtListRenderer.h"

namespace {

void* create() {
    return static_cast<kw::lists::ListRenderer*>(new kw::ui::QtListRenderer);
}

} // namespace

KW_PLUGIN_EXPORT const KwPluginEntry* kielwasser_list_renderer() {
    static const KwPluginEntry entry{KW_PLUGIN_STAMP, &create};
    return &entry;
}
