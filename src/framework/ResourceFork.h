#pragma once

// Reader of classic resource forks; filled in with the foreign-formats work.
