// placeholder so the game library has a source until the subsystems land
