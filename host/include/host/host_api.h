// Symbols of the host's model framework are visible to the plug-in that links against it.
#pragma once

#define HOST_API __attribute__((visibility("default")))
