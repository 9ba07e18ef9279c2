// The game in a browser page. A page has no command line: the resources are packed into
// the page's file system at /resources; the camera's pictures go to /pictures.
#include "app/AppDelegate.h"
#include "kit/ScreenKit.h"
#include "stage/host/web_host.h"

int main() {
    stage::HostOptions options;
    options.designSize = DesignGrid;
    options.program = "makeover";
    options.resources = "/resources";
    options.pictures = "/pictures";  // in the browser's storage (the web host mounts it there)
    AppDelegate app;
    stage::WebHost host(options);
    return host.run(app);
}
