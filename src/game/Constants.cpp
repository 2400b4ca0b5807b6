// placeholder until the vocabulary lands
