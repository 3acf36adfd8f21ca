// placeholder so every library has at least one source
