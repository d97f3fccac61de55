// Resource ids of Vexo-Carfitter (also read by the resource script).
#pragma once

#define IDI_CARFITTER 101
