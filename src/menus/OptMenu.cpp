#include "menus/OptMenu.h"

TOptMenu OptMenu;
