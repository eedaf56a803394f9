#pragma once

// Registers the application's own menu commands (New, Open, Open Recent,
// Import, Quit, the Window and Help menus, About) as the menu bar's
// application target, whose enabling event is App::Event_EnableMenuItems.
void _ApplicationAddMenuHandlers();
