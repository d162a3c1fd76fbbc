#include "app/RegisterEditors.h"

#include "shell/FormRegistry.h"

void RegisterEditors()
{
    // One line per editor form, as each is built:
    //     FormRegistry::instance().registerForm<frmSLinkTable>();
}
